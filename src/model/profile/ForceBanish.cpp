/*
 * Decides whether the forced-removal button is offered and why pressing it is refused. It also
 * builds the confirmation question and the message, which carries the target's user id.
 */
#include "model/profile/ForceBanish.h"

#include "model/session/SessionState.h"
#include "protocol/Cp949.h"

namespace zembla {

bool ForceBanish::offered(const SessionState& session, const UserInfo& user, bool viewOnly) {
    // The ids are compared as views, so the button never shows on the local user's own profile.
    return session.connectionState == ConnectionState::GameRoom && !viewOnly &&
           user.userId.view() != session.localUser.userId.view();
}

std::optional<std::string_view> ForceBanish::refusal(const SessionState& session) {
    const RoomInfo& room = session.currentRoom;
    // The super-room check comes first, so a non-master in an ordinary room gets the super-room
    // text.
    if (room.superRoom == 0) return kNotSuperRoom;
    if (room.masterId.view() != session.localUser.userId.view()) return kNotMaster;
    return std::nullopt;
}

std::string ForceBanish::question(const SessionState& session, const UserInfo& user) {
    return "[" + Cp949::toUtf8String(session.displayName(user.nickname.view())) +
           "] 회원을 '강제 추방'하시겠습니까?";
}

MsgForceBanish ForceBanish::message(const UserInfo& user) {
    MsgForceBanish m;
    m.userId = user.userId;
    return m;
}

}  // namespace zembla
