// Invitations, banish votes and bad-user reports (a super room's force banish
// is the room's own command): each message runs its
// command of core/social, which checks it, then applies it or refuses.
#include "core/GameService.h"
#include "core/social/BadUserReports.h"
#include "core/social/BanishVoteCommands.h"
#include "core/social/Invitations.h"

namespace zembla {

// The invitation window opening asks for the lobby's users to invite.
void GameService::onInviteWindow(Peer& peer, OnlineUser& user, const MsgInviteWindow& m) {
    if (m.value == 1) onUserList(peer, user, MsgUserListRequest{});
}

void GameService::onInvite(Peer&, OnlineUser& user, const MsgInvite& m) {
    SendInvitation command(user.serial, m);
    runCommand(command, world_);
}

void GameService::onInviteRefused(Peer&, OnlineUser& user, const MsgInviteRefused& m) {
    RefuseInvitation command(user.serial, m);
    runCommand(command, world_);
}

void GameService::onBanishVote(Peer&, OnlineUser& user, const MsgBanishVote& m) {
    ProposeBanish command(user.serial, m);
    runCommand(command, world_);
}

void GameService::onBanishVoteAnswer(Peer&, OnlineUser& user, const MsgBanishVoteAnswer& m) {
    AnswerBanishVote command(user.serial, m.value);
    runCommand(command, world_);
}

void GameService::onBadUserReport(Peer&, OnlineUser& user, const MsgBadUserReport& m) {
    ReportBadUser command(user.serial, m);
    runCommand(command, world_);
}

}  // namespace zembla
