/*
 * Carries an invitation from a seated player to a user in the lobby of the room's channel, and a
 * refusal back to the inviter. SendInvitation relays MSG_INVITE and leaves a PendingInvitation on
 * the invitee. RefuseInvitation accepts a refusal only against such a record, removes it and
 * relays MSG_INVITE_REFUSED through sendRefusal. Both apply methods rely on check having passed:
 * they look users and rooms up again without null tests.
 */
#include "core/social/Invitations.h"

#include <algorithm>
#include <string>

#include "core/ServerLog.h"
#include "core/lobby/ChatFilter.h"
#include "core/lobby/WorldChance.h"
#include "core/social/SeatedRoom.h"

namespace zembla {

namespace {

// The inviter's serial and id come from the server's record, and the refuser's id and the text are
// added to them.
void sendRefusal(GameWorld& world, const OnlineUser& inviter, std::string_view refuserId,
                 std::string_view text) {
    MsgInviteRefused refused;
    refused.inviterSerial = inviter.serial;
    refused.inviterId = inviter.info.userId;
    refused.refuserId.setBytes(refuserId);
    refused.text.set(text);
    world.outbox.toUser(inviter.serial, refused);
}

}  // namespace

// --- SendInvitation -----------------------------------------------------------

const OnlineUser* SendInvitation::inviteeOf(const GameWorld& world, const MsgInvite& request) {
    // Only serials that fit int16_t are looked up, and the user found counts only when his id
    // matches the request's. Otherwise the id alone decides, and an empty id gives null.
    if (request.inviteeSerial > 0 && request.inviteeSerial <= 32767) {
        const OnlineUser* u = world.users.bySerial(static_cast<int16_t>(request.inviteeSerial));
        if (u && u->info.userId == request.inviteeId) return u;
    }
    return request.inviteeId.empty() ? nullptr : world.users.byUserId(request.inviteeId.view());
}

CommandResult SendInvitation::check(const GameWorld& world) const {
    const OnlineUser* user = world.users.bySerial(serial_);
    const Room* room = user ? seatedRoomOf(world, *user) : nullptr;
    if (!room) return CommandResult::refused(kInviteNotInRoom);
    if (request_.room != room->info.room) return CommandResult::refused(kInviteNoSuchRoom);
    const OnlineUser* to = inviteeOf(world, request_);
    // Tested before the seat and the invitee's state, so an invitation to oneself stays silent
    // whatever the room is like.
    if (to == user) return CommandResult::refused(kInviteSelf);
    // A full room is reported before the invitee's state, so an invitee who is off line, invited
    // to a full room, still brings the full-room text.
    if (room->freeSeat() < 0) return CommandResult::refused(kInviteRoomFull);
    if (!to || !to->reachable()) return CommandResult::refused(kInviteNotOnline);
    // The invitee must be in the lobby, in the same group and channel as the room.
    if (to->place != Place::Lobby || to->group != room->group || to->channel != room->channel)
        return CommandResult::refused(kInviteNotInLobby);
    return CommandResult::accepted();
}

void SendInvitation::apply(GameWorld& world) {
    const OnlineUser& user = *world.users.bySerial(serial_);
    const Room& room = *seatedRoomOf(world, user);
    // Looked up again by serial to get a mutable user; check guarantees that inviteeOf finds him.
    OnlineUser& to = *world.users.bySerial(inviteeOf(world, request_)->serial);
    MsgInvite invite;
    invite.inviteeSerial = to.serial;
    invite.inviteeId = to.info.userId;
    invite.room = room.info.room;
    invite.password = request_.password;  // what the inviter knows; the join checks it
    invite.pictures = room.info.pictures;
    invite.itemMode = room.info.itemMode;
    invite.gameMode = room.info.gameMode;
    invite.timeLimit = room.info.timeLimit;
    invite.inviter = user.info;
    invite.text.set(ChatFilter::standard().apply(request_.text.view()));
    world.outbox.toUser(to.serial, invite);

    PendingInvitation pending{serial_, room.info.room, request_.password, {}};
    // A resident invitee gets an answer time drawn between 2000 and 6000 after now from the
    // world's random source; any other invitee keeps it empty.
    if (to.resident) pending.answerAt = world.clock.steadyNow() + chance::between(world, 2000, 6000);
    // Each inviter has one pending invitation at a time: a new one replaces his old one. When the
    // list is full the oldest is dropped, and a later refusal of it fails with kInviteNotInvited.
    std::erase_if(to.invitations, [&](const PendingInvitation& p) { return p.inviter == serial_; });
    if (to.invitations.size() >= OnlineUser::kMaxPendingInvitations)
        to.invitations.erase(to.invitations.begin());
    to.invitations.push_back(pending);
}

void SendInvitation::refuse(GameWorld& world, CommandResult result) const {
    const OnlineUser* user = world.users.bySerial(serial_);
    // No reply is sent for a vanished sender, a sender in no room, or an invitation to oneself;
    // these are only logged.
    if (!user || result.reason == kInviteNotInRoom || result.reason == kInviteSelf) {
        serverLog("game: invitation from serial %d dropped (%d)", serial_, result.reason);
        return;
    }
    const OnlineUser* to = inviteeOf(world, request_);
    // Falls back to the requested id when no invitee is found; each text below closes the bracket
    // itself.
    std::string name =
        "[" + std::string(to ? to->info.nickname.text().view() : request_.inviteeId.text().view());
    switch (result.reason) {
        case kInviteNoSuchRoom:
            return sendRefusal(world, *user, request_.inviteeId.view(), "초대할 수 없는 방입니다.");
        case kInviteRoomFull:
            return sendRefusal(world, *user, request_.inviteeId.view(), "방이 가득 차서 초대할 수 없습니다.");
        case kInviteNotOnline:
            return sendRefusal(world, *user, request_.inviteeId.view(),
                               name + "]님은 현재 접속중이 아닙니다.");
        // Reached by kInviteNotInLobby, the only remaining reason.
        default:
            return sendRefusal(world, *user, request_.inviteeId.view(),
                               name + "]님은 대기실에 있지 않아 초대할 수 없습니다.");
    }
}

// --- RefuseInvitation ---------------------------------------------------------

namespace {

// The position of the user's invitation from the request's inviter, or end.
auto invitationFrom(const GameWorld& world, const OnlineUser& user, const MsgInviteRefused& request) {
    return std::find_if(user.invitations.begin(), user.invitations.end(), [&](const PendingInvitation& p) {
        const OnlineUser* inviter = world.users.bySerial(p.inviter);
        // The inviter must still be on line with the same id, so a user who has since taken that
        // serial does not match.
        return p.inviter == request.inviterSerial && inviter && inviter->info.userId == request.inviterId;
    });
}

}  // namespace

CommandResult RefuseInvitation::check(const GameWorld& world) const {
    const OnlineUser* user = world.users.bySerial(serial_);
    if (!user) return CommandResult::refused(kInviteNoRefuser);
    if (invitationFrom(world, *user, request_) == user->invitations.end())
        return CommandResult::refused(kInviteNotInvited);
    return CommandResult::accepted();
}

void RefuseInvitation::apply(GameWorld& world) {
    OnlineUser& user = *world.users.bySerial(serial_);
    auto it = invitationFrom(world, user, request_);
    // Read before the erase, which invalidates it; check's match guarantees the inviter exists.
    const OnlineUser& inviter = *world.users.bySerial(it->inviter);
    // Removing the record makes a second refusal of the same invitation fail check.
    user.invitations.erase(it);
    sendRefusal(world, inviter, user.info.userId.view(), ChatFilter::standard().apply(request_.text.view()));
}

void RefuseInvitation::refuse(GameWorld&, CommandResult result) const {
    serverLog("game: refusal of an invitation from serial %d dropped (%d)", serial_, result.reason);
}

}  // namespace zembla
