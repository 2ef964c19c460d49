/*
 * Starts and answers banish votes in rooms. ProposeBanish checks that the proposer sits in the
 * named room with enough players, a seated target and no vote running. It then builds a vote whose
 * voters are the other seated players and tells the room. AnswerBanishVote takes one answer per
 * listed voter and passes it on to BanishVotes.
 */
#include "core/social/BanishVoteCommands.h"

#include "core/ServerLog.h"
#include "core/lobby/ChatFilter.h"
#include "core/lobby/WorldChance.h"
#include "core/rooms/WaitingRoomCommands.h"
#include "core/social/BanishVotes.h"
#include "core/social/SeatedRoom.h"

namespace zembla {

namespace {

// The other player of the room with this user id, or null.
const OnlineUser* otherPlayer(const GameWorld& world, const Room& room, int16_t serial, std::string_view id) {
    // An empty id finds no one. The user must sit in this room and must not be the proposer.
    const OnlineUser* u = id.empty() ? nullptr : world.users.byUserId(id);
    return u && u->serial != serial && room.seatOf(u->serial) >= 0 ? u : nullptr;
}

const Room* roomOfSerial(const GameWorld& world, int16_t serial) {
    const OnlineUser* user = world.users.bySerial(serial);
    return user ? seatedRoomOf(world, *user) : nullptr;
}

}  // namespace

// --- ProposeBanish --------------------------------------------------------------

CommandResult ProposeBanish::check(const GameWorld& world) const {
    if (!world.votes) return CommandResult::refused(kBanishNoVotes);
    const Room* room = roomOfSerial(world, serial_);
    if (!room) return CommandResult::refused(kBanishNotInRoom);
    // The room number in the request must be the proposer's own room.
    if (request_.room != static_cast<int16_t>(room->info.room))
        return CommandResult::refused(kBanishWrongRoom);
    if (room->occupied() < BanishVotes::kMinPlayers) return CommandResult::refused(kBanishTooFew);
    if (!otherPlayer(world, *room, serial_, request_.targetId.view()))
        return CommandResult::refused(kBanishNoTarget);
    // Only one vote may run at a time in a room.
    if (world.votes->find(room->id)) return CommandResult::refused(kBanishVoteRunning);
    return CommandResult::accepted();
}

void ProposeBanish::apply(GameWorld& world) {
    // Assumes the room and the target still resolve as they did in check.
    const Room& room = *roomOfSerial(world, serial_);
    const OnlineUser& proposer = *world.users.bySerial(serial_);
    const OnlineUser& target = *otherPlayer(world, room, serial_, request_.targetId.view());
    BanishVotes::Vote vote;
    vote.room = room.id;
    vote.proposer = serial_;
    vote.target = target.serial;
    vote.targetId = target.userId;
    vote.deadline = world.clock.steadyNow() + BanishVotes::kAnswerTime;
    for (int16_t s : room.seats) {
        // Empty seats hold 0, and neither the proposer nor the target votes.
        const OnlineUser* u = s && s != serial_ && s != target.serial ? world.users.bySerial(s) : nullptr;
        if (!u) continue;
        // Every voter starts without an answer; answerAt is set only for the server's own players.
        BanishVotes::Voter voter{s, BanishVotes::kNone, u->resident, {}};
        // The server's own players think it over for 2 to 8 seconds.
        if (u->resident) voter.answerAt = world.clock.steadyNow() + chance::between(world, 2000, 8000);
        vote.voters.push_back(voter);
    }
    world.votes->start(std::move(vote));
    serverLog("game: %s proposes to banish %s from room %d", proposer.userId.c_str(), target.userId.c_str(),
              room.info.room);

    MsgBanishVote msg;
    msg.room = static_cast<int16_t>(room.info.room);
    msg.proposerId.setBytes(proposer.info.userId.view());
    msg.targetId = target.info.userId;
    // The reason goes through the standard chat filter and is set with a limit of 40.
    msg.reason.set(ChatFilter::standard().apply(request_.reason.view()), 40);
    world.toRoom(room, msg);
}

void ProposeBanish::refuse(GameWorld& world, CommandResult result) const {
    serverLog("game: banish vote from serial %d refused (%d)", serial_, result.reason);
    // Refusals for no votes, no room or a wrong room are only logged.
    switch (result.reason) {
        case kBanishTooFew:
            return world.serverLine(serial_, "4명 이상인 경우만 추방 투표가 가능합니다");
        case kBanishNoTarget:
            return world.serverLine(serial_, "존재하지 않는 사용자입니다");
        case kBanishVoteRunning:
            return world.serverLine(serial_,
                                    "이미 추방 투표가 진행중입니다. 투표가 끝난 뒤에 다시 요청해 주세요.");
        default:
            return;
    }
}

// --- AnswerBanishVote -----------------------------------------------------------

CommandResult AnswerBanishVote::check(const GameWorld& world) const {
    const Room* room = world.votes ? roomOfSerial(world, serial_) : nullptr;
    const BanishVotes::Vote* vote = room ? world.votes->find(room->id) : nullptr;
    if (!vote) return CommandResult::refused(kBanishNotAsked);
    for (const BanishVotes::Voter& v : vote->voters)
        if (v.serial == serial_ && v.answer == BanishVotes::kNone) return CommandResult::accepted();
    return CommandResult::refused(kBanishNotAsked);
}

void AnswerBanishVote::apply(GameWorld& world) {
    // Any nonzero value counts as a yes.
    world.votes->answer(world, roomOfSerial(world, serial_)->id, serial_, value_ != 0);
}

// A dropped answer is only logged; the client is told nothing.
void AnswerBanishVote::refuse(GameWorld&, CommandResult result) const {
    serverLog("game: banish vote answer from serial %d dropped (%d)", serial_, result.reason);
}

}  // namespace zembla
