/*
 * Keeps the running votes in one vector and settles them. Answers, a player leaving and the loop's
 * tick each record their change and then call decide, which counts the votes. Once a vote is
 * settled, decide tells the room, kicks the target on a majority and returns true so the caller
 * ends the vote. The server's own voters answer from tick through the same AnswerBanishVote
 * command a client's answer takes.
 */
#include "core/social/BanishVotes.h"

#include <algorithm>

#include "core/ServerLog.h"
#include "core/rooms/WaitingRoomCommands.h"
#include "core/social/BanishVoteCommands.h"

namespace zembla {

BanishVotes::Vote* BanishVotes::find(RoomId room) {
    auto it = std::find_if(votes_.begin(), votes_.end(), [&](const Vote& v) { return v.room == room; });
    return it == votes_.end() ? nullptr : &*it;
}

const BanishVotes::Vote* BanishVotes::find(RoomId room) const {
    return const_cast<BanishVotes*>(this)->find(room);
}

BanishVotes::Vote& BanishVotes::start(Vote vote) {
    // Ending first keeps at most one vote a room; the returned reference points into votes_, so a
    // later start or end can invalidate it.
    end(vote.room);
    votes_.push_back(std::move(vote));
    return votes_.back();
}

void BanishVotes::end(RoomId room) {
    std::erase_if(votes_, [&](const Vote& v) { return v.room == room; });
}

void BanishVotes::answer(GameWorld& world, RoomId room, int16_t serial, bool agree) {
    Vote* vote = find(room);
    if (!vote) return;
    // Only a voter's first answer counts: a repeated answer or an unknown serial changes nothing,
    // yet the vote is still decided below.
    for (Voter& v : vote->voters)
        if (v.serial == serial && v.answer == kNone) v.answer = agree ? kAgree : kDisagree;
    if (decide(world, *vote, false)) end(room);
}

void BanishVotes::playerLeft(GameWorld& world, RoomId room, int16_t serial) {
    Vote* vote = find(room);
    if (!vote) return;
    const Room* r = world.rooms.byId(room);
    // These cases end the vote with no verdict: nobody is told and nobody is kicked.
    if (!r || serial == vote->proposer || serial == vote->target || r->occupied() < kMinPlayers) {
        serverLog("game: banish vote of room id %u over: a player it needs left", room);
        end(room);
        return;
    }
    // A voter who leaves shrinks the electorate. Take 3 voters, one agreeing, one disagreeing and
    // one silent: the electorate is 4 and agree is 2, so the vote stays open. If the silent one
    // leaves, the electorate is 3 and agree is 2, which banishes at once.
    std::erase_if(vote->voters, [&](const Voter& v) { return v.serial == serial; });
    if (decide(world, *vote, false)) end(room);
}

void BanishVotes::tick(GameWorld& world) {
    if (votes_.empty()) return;
    SteadyTime now = world.clock.steadyNow();
    // The ids are copied because running a command or ending a vote erases from votes_. For the
    // same reason the vote is looked up by id again at every step.
    std::vector<RoomId> rooms;
    for (const Vote& v : votes_) rooms.push_back(v.room);
    for (RoomId id : rooms) {
        const Room* room = world.rooms.byId(id);
        if (!find(id)) continue;
        if (!room || room->seatOf(find(id)->target) < 0) {
            serverLog("game: banish vote of room id %u over: the target left", id);
            end(id);
            continue;
        }
        // The server's own voters answer when their time has come: one in two agrees.
        for (size_t i = 0; find(id) && i < find(id)->voters.size(); ++i) {
            const Voter& v = find(id)->voters[i];
            if (!v.serverOwn || v.answer != kNone || now < v.answerAt) continue;
            // Goes through runCommand like a client's answer, so the command's check applies, and
            // answer may decide and end the vote within this loop.
            AnswerBanishVote answer(v.serial, world.random.chance(1, 2) ? 1 : 0);
            runCommand(answer, world);
        }
        Vote* vote = find(id);
        if (vote && now >= vote->deadline && decide(world, *vote, true)) end(id);
    }
}

bool BanishVotes::decide(GameWorld& world, Vote& vote, bool timeUp) {
    auto answered = [&](Answer a) {
        return static_cast<int>(std::count_if(vote.voters.begin(), vote.voters.end(),
                                              [&](const Voter& v) { return v.answer == a; }));
    };
    // The target is outside the electorate; the proposer is inside it and always agrees. Proposer,
    // target and 3 voters give an electorate of 4, so a banish needs agree 3, that is 2 agreeing
    // voters.
    int electorate = 1 + static_cast<int>(vote.voters.size());  // the proposer agrees
    int agree = 1 + answered(kAgree) + (timeUp ? answered(kNone) : 0);
    int open = timeUp ? 0 : answered(kNone);
    bool banished = agree * 2 > electorate;
    // With an electorate of 4, one agree, one disagree and one open answer give agree 2 (not over
    // half) but agree+open 3 (6 > 4), so the vote waits. At the deadline, open is 0 and missing
    // answers join agree, so the vote always settles.
    if (!banished && (agree + open) * 2 > electorate) return false;  // still open

    Room* room = world.rooms.byId(vote.room);
    const OnlineUser* target = world.users.bySerial(vote.target);
    // When the room or the target is gone, the vote ends with no notice and no kick.
    if (!room || !target) return true;
    std::string name = "[" + std::string(target->info.nickname.text().view()) + "]님";
    MsgNotice line;
    line.text.set(banished ? name + "이 추방 투표로 강제 퇴장되었습니다."
                           : name + "에 대한 추방 투표가 부결되었습니다.");
    world.toRoom(*room, line);
    serverLog("game: banish vote on %s in room %d: %d of %d agree, %s", vote.targetId.c_str(),
              room->info.room, agree, electorate, banished ? "banished" : "rejected");
    if (banished) {
        KickPlayer kick(vote.targetId);
        runCommand(kick, world);
    }
    return true;
}

}  // namespace zembla
