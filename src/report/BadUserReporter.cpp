/*
 * Runs one bad-user report from start to end: it gathers candidates from the chat history, checks
 * the refusals, shows the dialog, and builds and sends the message. Only a sent report counts
 * toward the limit and starts the cooldown; place() adds the room context.
 */
#include "report/BadUserReporter.h"

#include "protocol/Cp949.h"

namespace zembla {

// Outside a game room the Place stays default-built; inside, it carries the current room number
// and the users of seats 1 and 2, never seat 0.
BadUserReport::Place BadUserReporter::place() const {
    BadUserReport::Place p;
    if (!inRoom()) return p;
    p.room = session_.currentRoom.room;
    p.players[0] = &room_.seats()[1].user;
    p.players[1] = &room_.seats()[2].user;
    return p;
}

void BadUserReporter::reportBadUser() {
    const UserInfo& me = session_.localUser;
    const std::vector<ReportableUser> candidates =
        ReportCandidates::collect(history_, Cp949::toUtf8String(me.userId.view()));
    if (auto refusal =
            BadUserReport::openRefusal(cooldown_.coolingDown(), session_.reportCount, candidates.size())) {
        dialogs_.showMessage(*refusal);
        return;
    }
    const std::string myNickname = Cp949::toUtf8String(session_.displayName(me.nickname.view()));
    const std::optional<BadUserChoice> choice = dialogs_.badUserDialog(myNickname, candidates);
    if (!choice) return;
    const std::optional<MsgBadUserReport> m = BadUserReport::build(*choice, history_, me, place());
    // With no message built, the choice failed build's checks; the text shown depends on whether
    // the report came from a room or the lobby.
    if (!m) {
        dialogs_.showMessage(inRoom() ? BadUserReport::kTooShortRoom : BadUserReport::kTooShortLobby);
        return;
    }
    // The count and the cooldown move only after a send, so a refusal, a cancel or a failed build
    // costs neither.
    sendMessage(sink_, session_.gameSlot, *m);
    ++session_.reportCount;
    cooldown_.startCooldown();
}

}  // namespace zembla
