#include "core/lobby/LobbyResidents.h"

#include <algorithm>

#include "core/bots/BotRoomRules.h"
#include "core/lobby/LobbyCommands.h"
#include "core/lobby/MadeUpUser.h"
#include "core/lobby/ResidentLines.h"
#include "core/lobby/WorldChance.h"
#include "core/rooms/RoomCommands.h"
#include "core/social/Invitations.h"
#include "model/results/LevelRule.h"

namespace zembla {

namespace {

using std::chrono::milliseconds;

using chance::between;
using chance::pick;

// The resident's home: the first channel of his server that admits his
// level, else the first of the other server.
const LiveChannel* homeOf(const ChannelRoster& roster, int server, int level) {
    for (int s : {server, 1 - server})
        for (const LiveChannel& c : roster.channels())
            if (c.server == s && ChannelRoster::admission(&c, level, 0) == kEntryOk) return &c;
    return nullptr;
}

}  // namespace

void LobbyResidents::populate(GameWorld& world, int count) {
    count = std::clamp(count, 0, kMax);
    for (int i = 0; i < count; ++i) {
        MadeUpUser u =
            makeUpUser(residents::kNames, i, world.random, {.maxGames = 400, .strongMaxPoints = 30000});
        Resident r;
        r.userId = std::move(u.userId);
        r.info = u.info;
        const LiveChannel* home = homeOf(world.roster, i % 2, LevelRule::levelOf(r.info.points));
        if (!home) continue;
        r.server = home->server;
        r.group = home->config.group;
        r.channel = home->config.number;
        r.play = BotMatchPlay(BotSkill::draw(world.random));
        r.nextAt = world.clock.steadyNow() + arrive(world, r);
        residents_.push_back(std::move(r));
    }
}

int LobbyResidents::present() const {
    return static_cast<int>(
        std::count_if(residents_.begin(), residents_.end(), [](const Resident& r) { return r.serial != 0; }));
}

void LobbyResidents::tick(GameWorld& world) {
    SteadyTime now = world.clock.steadyNow();
    for (Resident& r : residents_) {
        if (r.serial) answerWhisper(world, r);
        if (r.serial) answerInvitation(world, r);
    }
    for (Resident& r : residents_) {
        if (now < r.nextAt) continue;
        const OnlineUser* u = r.serial ? world.users.bySerial(r.serial) : nullptr;
        if (u && u->place == Place::Room && world.matches && world.matches->find(u->roomId))
            continue;  // plays; acts again once the match is over
        milliseconds wait = !u                        ? arrive(world, r)
                            : u->place == Place::Room ? actInRoom(world, r)
                                                      : actInLobby(world, r);
        r.nextAt = now + wait;
    }
}

void LobbyResidents::playMatches(GameWorld& world) {
    for (Resident& r : residents_) {
        if (!r.serial || !r.play.tick(world, r.serial) || BotRoomRules::humansInRoomOf(world, r.serial))
            continue;
        // Nobody is left to play with: out of the match and back to the lobby,
        // so the room does not play on for nobody.
        LeaveRoom leave(r.serial);
        runCommand(leave, world);
    }
}

// A whisper is answered on the next beat, to whoever sent it, if he is
// still there.
void LobbyResidents::answerWhisper(GameWorld& world, Resident& r) {
    OnlineUser* me = world.users.bySerial(r.serial);
    if (!me || me->whisperFrom == 0) return;
    const OnlineUser* asker = world.users.bySerial(me->whisperFrom);
    me->whisperFrom = 0;
    if (!asker) return;
    MsgWhisper reply;
    reply.receiverSerial = asker->serial;
    reply.receiverNickname = asker->info.nickname;
    reply.text.set(pick(world, residents::kReplies));
    SendWhisper whisper(r.serial, reply);
    runCommand(whisper, world);
}

void LobbyResidents::answerInvitation(GameWorld& world, Resident& r) {
    OnlineUser* me = world.users.bySerial(r.serial);
    if (!me || me->invitations.empty() || world.clock.steadyNow() < me->invitations.front().answerAt) return;
    PendingInvitation invitation = me->invitations.front();
    const OnlineUser* inviter = world.users.bySerial(invitation.inviter);
    std::string_view answer = pick(world, residents::kInviteRefusals);
    if (inviter && me->place == Place::Lobby && world.random.chance(2, 3)) {
        MsgRoomJoin request;
        request.room = invitation.room;
        request.serial = r.serial;
        request.userId = me->info.userId;
        request.password = invitation.password.text();
        JoinRoom join(r.serial, request);
        if (runCommand(join, world).ok) {
            BotRoomRules::reportPictures(world, r.serial);
            world.users.bySerial(r.serial)->invitations.clear();
            r.nextAt = world.clock.steadyNow() + between(world, 10000, 30000);
            return;
        }
        answer = residents::kInviteRoomClosed;
    }
    if (!inviter || (me->place == Place::Room && me->room == invitation.room)) {
        me->invitations.erase(me->invitations.begin());  // nobody to answer, or already there
        return;
    }
    MsgInviteRefused refusal;
    refusal.inviterSerial = inviter->serial;
    refusal.inviterId = inviter->info.userId;
    refusal.text.set(answer);
    RefuseInvitation refuse(r.serial, refusal);
    runCommand(refuse, world);
}

// Logs in as a real user does: a directory entry, then the channel entry. A
// real user online with the same id, a full channel or a full directory keep
// him away for a while.
milliseconds LobbyResidents::arrive(GameWorld& world, Resident& r) {
    if (world.users.byUserId(r.userId)) return between(world, 30000, 60000);
    OnlineUser* u = world.users.add(0, r.userId, r.server, -1);
    if (!u) return between(world, 30000, 60000);
    u->resident = true;
    u->info = r.info;
    u->info.serial = u->serial;
    r.serial = u->serial;
    EnterChannel enter(r.serial, r.group, r.channel);
    if (!runCommand(enter, world).ok) {
        world.users.remove(r.serial);
        r.serial = 0;
        return between(world, 30000, 60000);
    }
    return between(world, 3000, 12000);
}

// Leaves as a lost connection does: out of his room and channel, then out of
// the directory.
milliseconds LobbyResidents::goAway(GameWorld& world, Resident& r) {
    LeaveChannel leave(r.serial);
    runCommand(leave, world);
    world.users.remove(r.serial);
    r.serial = 0;
    return between(world, 20000, 60000);
}

milliseconds LobbyResidents::actInLobby(GameWorld& world, Resident& r) {
    int roll = world.random.below(100);
    if (roll < 40) {
        SendChat chat(r.serial, pick(world, residents::kPhrases));
        runCommand(chat, world);
        return between(world, 8000, 25000);
    }
    if (roll < 55) return takeASeat(world, r);
    if (roll < 63) return goAway(world, r);
    return between(world, 5000, 15000);
}

// In a room he leaves now and then; else he keeps his pictures reported and,
// as master with a human in the room, starts the match when it may start.
milliseconds LobbyResidents::actInRoom(GameWorld& world, Resident& r) {
    if (world.random.chance(2, 5)) {
        LeaveRoom leave(r.serial);
        runCommand(leave, world);
        return between(world, 5000, 15000);
    }
    BotRoomRules::reportPictures(world, r.serial);
    if (BotRoomRules::startIfReady(world, r.serial)) return between(world, 5000, 10000);
    return between(world, 10000, 30000);
}

// Joins an open room of his channel that has a free seat and no game
// running, or opens one.
milliseconds LobbyResidents::takeASeat(GameWorld& world, Resident& r) {
    std::vector<int32_t> open;
    world.rooms.forChannel(r.group, r.channel, [&](const Room& room) {
        if (!room.info.secret && !room.info.playing && room.freeSeat() >= 0) open.push_back(room.info.room);
    });
    const OnlineUser& me = *world.users.bySerial(r.serial);
    if (!open.empty() && world.random.chance(2, 3)) {
        MsgRoomJoin request;
        request.room = pick(world, open);
        request.serial = r.serial;
        request.userId = me.info.userId;
        JoinRoom join(r.serial, request);
        if (runCommand(join, world).ok) BotRoomRules::reportPictures(world, r.serial);
    } else {
        static constexpr std::array<int16_t, 3> kSizes = {2, 4, 6};
        static constexpr std::array<uint8_t, 3> kPictures = {6, 8, 10};
        RoomInfo room;
        room.title.set(pick(world, residents::kRoomTitles));
        room.maxPlayers = pick(world, kSizes);
        room.pictures = pick(world, kPictures);
        room.itemMode = static_cast<uint8_t>(world.random.below(2));
        room.timeLimit = 1;
        room.layout = 2;
        CreateRoom create(r.serial, room);
        if (runCommand(create, world).ok) BotRoomRules::reportPictures(world, r.serial);
    }
    return between(world, 15000, 45000);
}

}  // namespace zembla
