/*
 * Handles invitation and refusal messages. onInvite either refuses automatically, asks the user
 * through the modal dialog, or drops the invitation. onInviteRefused puts a refusal into the room
 * chat or a message box. The asking_ and tellingRefusal_ flags drop a second invitation or refusal
 * that arrives during a modal dialog's own loop, instead of opening another dialog.
 */
#include "invite/InviteHandlers.h"

#include "app/LoginHandlers.h"
#include "protocol/Cp949.h"

namespace zembla {

bool InviteHandlers::registerRoutes(MessageDispatcher& dispatcher) {
    using H = InviteHandlers;
    // Both routes accept these messages from any source.
    return dispatcher.add({
        routeTo<&H::onInvite>(*this, From::Any),
        routeTo<&H::onInviteRefused>(*this, From::Any),
    });
}

std::string InviteHandlers::refusingText(std::string_view myNickname) {
    return "[" + std::string(myNickname) + "]님은 <초대 거부>중입니다.";
}

std::string InviteHandlers::declinedText(std::string_view refuserNickname) {
    return std::string(refuserNickname) + "님이 초대를 거절하였습니다.";
}

void InviteHandlers::refuse(const UserInfo& inviter, std::string_view text) {
    MsgInviteRefused r;
    r.inviterSerial = inviter.serial;
    r.inviterId = inviter.userId;
    // The refusal names the inviter by serial and id and this user as the refuser. An empty text
    // lets the inviter build its own declined line.
    r.refuserId = state_.localUser.userId;
    r.text.set(text);
    sendMessage(sink_, state_.gameSlot, r);
}

void InviteHandlers::onInvite(const MsgInvite& m) {
    // Invitations are only handled while in the lobby.
    if (state_.connectionState != ConnectionState::Lobby) return;
    if (view_.refusesInvitations()) {
        const std::string me = Cp949::toUtf8String(state_.displayName(state_.localUser.nickname.view()));
        refuse(m.inviter, refusingText(me));
        return;
    }
    if (asking_) return;
    // Room numbers of 0 or below are not looked up at all.
    const RoomInfo* listed = m.room > 0 ? rooms_.find(m.room) : nullptr;
    if (!listed) return;
    InvitationCard card{*listed,    m.inviter,  view_.filterChat(untilNul(m.text.view())),
                        m.pictures, m.itemMode, m.gameMode,
                        m.timeLimit};
    asking_ = true;
    const bool accepted = view_.askInvitation(card);
    asking_ = false;
    // The dialog ran a loop of its own: the lobby may be gone by now.
    if (state_.connectionState != ConnectionState::Lobby || state_.gameSlot < 0) return;
    if (accepted)
        view_.joinInvitedRoom(card.room.room);
    else
        refuse(card.inviter, {});
}

void InviteHandlers::onInviteRefused(const MsgInviteRefused& m) {
    if (tellingRefusal_) return;
    std::string text(untilNul(m.text.view()));
    // With no text, the refuser's listed nickname is used, or the raw id when the user is not
    // listed.
    if (text.empty()) {
        const UserListEntry* refuser = users_.findById(m.refuserId.view());
        const std::string_view stored = refuser ? refuser->nickname.view() : m.refuserId.view();
        text = declinedText(Cp949::toUtf8String(state_.displayName(stored)));
    }
    // In a game the refusal becomes a chat line rather than a modal box, so play is not
    // interrupted.
    if (room_.inGame()) {
        view_.appendRoomChat(text + "\n", kRefusalColour);
        return;
    }
    tellingRefusal_ = true;
    view_.showRefusal(text);
    tellingRefusal_ = false;
}

}  // namespace zembla
