// InviteHandlers: invitations received in the lobby and refusals received
// by the inviter. An invitation is answered for the user when he refuses
// invitations; otherwise the received-invitation dialog asks him, and he
// joins through the lobby's own join or the inviter hears the refusal. An
// invitation for a room the lobby does not list (room 0, −1, or one closed
// since) is dropped silently: there is nothing to join.
#pragma once

#include <string>
#include <string_view>

#include "app/MessageDispatcher.h"
#include "app/MessageSend.h"
#include "gfx/Rgb.h"
#include "model/lobby/RoomListStore.h"
#include "model/lobby/UserListStore.h"
#include "model/room/GameRoom.h"
#include "model/session/SessionState.h"
#include "protocol/RoomMessages.h"

namespace zembla {

// What the received-invitation dialog shows.
struct InvitationCard {
    RoomInfo room;         // as the lobby lists it
    UserInfo inviter;      // as the message carries it
    std::string text;      // UTF-8, filtered
    int32_t pictures = 0;  // the room's options as the inviter sent them
    int32_t itemMode = 0;
    int32_t gameMode = 0;
    int32_t timeLimit = 0;
};

class InviteView {
  public:
    // The "초대거부" option.
    virtual bool refusesInvitations() = 0;
    // The received-invitation dialog (modal): true when accepted.
    virtual bool askInvitation(const InvitationCard& card) = 0;
    // The lobby's join-target room and its join command.
    virtual void joinInvitedRoom(int32_t room) = 0;
    virtual std::string filterChat(std::string_view text) = 0;
    // A message box (modal).
    virtual void showRefusal(std::string_view text) = 0;
    virtual void appendRoomChat(std::string_view line, Rgb colour) = 0;

  protected:
    ~InviteView() = default;
};

class InviteHandlers {
  public:
    static constexpr Rgb kRefusalColour{255, 156, 156};

    InviteHandlers(InviteView& view, const RoomListStore& rooms, const UserListStore& users,
                   const GameRoom& room, SessionState& state, MessageSink& sink)
        : view_(view), rooms_(rooms), users_(users), room_(room), state_(state), sink_(sink) {}

    bool registerRoutes(MessageDispatcher& dispatcher);

    void onInvite(const MsgInvite& m);
    void onInviteRefused(const MsgInviteRefused& m);

    // "[nick]님은 <초대 거부>중입니다." and "nick님이 초대를 거절하였습니다."
    static std::string refusingText(std::string_view myNickname);
    static std::string declinedText(std::string_view refuserNickname);

  private:
    void refuse(const UserInfo& inviter, std::string_view text);

    InviteView& view_;
    const RoomListStore& rooms_;
    const UserListStore& users_;
    const GameRoom& room_;
    SessionState& state_;
    MessageSink& sink_;
    bool asking_ = false;
    bool tellingRefusal_ = false;
};

}  // namespace zembla
