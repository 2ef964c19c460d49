// InviteSend: what the invitation window's buttons send, without the
// window. Invite sends one MSG_INVITE per ticked user with the room's
// options and my record; the window hides afterwards. Opening tells the
// server (MSG_INVITE_WINDOW 1, it answers with the waiting users), closing
// in a room tells it too (0).
#pragma once

#include <string_view>
#include <vector>

#include "app/MessageSend.h"
#include "model/lobby/InviteLists.h"
#include "model/session/SessionState.h"

namespace zembla {

class InviteSend {
  public:
    static constexpr std::string_view kRoomFull = "이미 사용자가 초과하였습니다";
    static constexpr std::string_view kNobodyChosen = "초대 할 유저를 선택하여 주세요.";
    static constexpr size_t kTextBytesMax = 255;  // CP949 bytes a message may carry

    enum class Result { RoomFull, NobodyChosen, TooLong, Sent };

    InviteSend(InviteLists& lists, SessionState& session, MessageSink& sink)
        : lists_(lists), session_(session), sink_(sink) {}

    // The ticked users of the shown list, rebuilt from its ticks.
    const std::vector<UserListEntry>& chosen(InviteLists::Which shown);
    // Invite with the typed text (UTF-8).
    Result invite(InviteLists::Which shown, std::string_view text);
    void windowOpened();
    void windowClosed();

  private:
    InviteLists& lists_;
    SessionState& session_;
    MessageSink& sink_;
    std::vector<UserListEntry> chosen_;
};

}  // namespace zembla
