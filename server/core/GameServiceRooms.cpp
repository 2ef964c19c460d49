// Rooms of a channel: create, join, leave and the members of a room. Matches
// come later; a room here holds its seats and its master.
#include <cstring>

#include "core/GameService.h"
#include "core/ServerLog.h"

namespace zembla {

namespace {

constexpr int32_t kMaxRoomNumber = 79;  // the room list shows at most 79 rooms

ChannelRoom* findRoom(LiveChannel& channel, int32_t number) {
    for (ChannelRoom& r : channel.rooms)
        if (r.info.room == number) return &r;
    return nullptr;
}

int32_t freeRoomNumber(LiveChannel& channel) {
    for (int32_t n = 1; n <= kMaxRoomNumber; ++n)
        if (!findRoom(channel, n)) return n;
    return 0;
}

int16_t occupied(const ChannelRoom& room) {
    int16_t n = 0;
    for (int16_t s : room.seats) n += s != 0 ? 1 : 0;
    return n;
}

bool validRoom(const RoomInfo& r) {
    bool size = r.maxPlayers == 2 || r.maxPlayers == 4 || r.maxPlayers == 6;
    bool pictures = r.pictures == 6 || r.pictures == 8 || r.pictures == 10;
    return size && pictures && !r.title.empty() && (r.secret == 0 || !r.password.empty());
}

}  // namespace

RoomInfo GameService::publicInfo(const ChannelRoom& room) {
    RoomInfo info = room.info;
    info.password = {};
    return info;
}

void GameService::seatedUsers(const ChannelRoom& room, UserInfo (&users)[kSeats]) {
    for (int s = 0; s < kSeats; ++s)
        if (const OnlineUser* u = room.seats[s] ? ctx_.users.bySerial(room.seats[s]) : nullptr)
            users[s] = u->info;
}

void GameService::roomChanged(const LiveChannel& channel, const ChannelRoom& room) {
    MsgRoomUpdate update;
    update.room = room.info.room;
    update.masterSerial = room.info.masterSerial;
    update.masterId = room.info.masterId;
    update.masterNickname = room.info.masterNickname;
    update.players = room.info.players;
    update.maxPlayers = room.info.maxPlayers;
    update.playing = room.info.playing;
    update.itemMode = room.info.itemMode;
    update.gameMode = room.info.gameMode;
    update.pictures = room.info.pictures;
    toChannel(channel, update, 0);
}

void GameService::roomCreate(Peer& peer, OnlineUser& user, MessageReader& reader) {
    MsgRoomCreate req;
    if (!readMessage(reader, req)) return;
    LiveChannel* channel = ctx_.roster.find(user.group, user.channel);
    MsgRoomCreateFailed failed;
    failed.reason = 1;
    if (!channel || user.place != Place::Lobby || !validRoom(req.room)) return (void)peer.send(failed);
    int32_t number = freeRoomNumber(*channel);
    if (number == 0) {
        failed.reason = 0;
        return (void)peer.send(failed);
    }
    ChannelRoom room;
    room.info = req.room;
    room.info.room = number;
    room.info.title.setBytes(std::string_view(req.room.title.view()).substr(0, 30));
    room.info.masterSerial = user.serial;
    room.info.masterId = user.info.userId;
    room.info.masterNickname = user.info.nickname;
    room.info.players = 1;
    room.info.playing = 0;
    if (room.info.secret == 0) room.info.password = {};
    room.seats[0] = user.serial;
    channel->rooms.push_back(room);
    user.place = Place::Room;
    user.room = number;
    serverLog("game %d: %s opened room %d in %s", peer.server() + 1, user.userId.c_str(), number,
              channel->name.c_str());

    MsgRoomCreated created;
    created.room = publicInfo(room);
    peer.send(created);
    MsgRoomAdd add;
    add.room = created.room;
    toChannel(*channel, add, user.serial);
    placeChanged(user);
}

void GameService::roomJoin(Peer& peer, OnlineUser& user, MessageReader& reader) {
    MsgRoomJoin req;
    if (!readMessage(reader, req)) return;
    LiveChannel* channel = ctx_.roster.find(user.group, user.channel);
    ChannelRoom* room = channel ? findRoom(*channel, req.room) : nullptr;
    MsgRoomJoinFailed failed;
    failed.reason = user.place != Place::Lobby ? 5 : !room ? 2 : room->info.playing ? 3 : 0;
    if (failed.reason == 0 && room->info.secret && !(room->info.password.view() == req.password.view()))
        failed.reason = 6;
    int seat = -1;
    for (int s = 0; failed.reason == 0 && s < std::min<int>(room->info.maxPlayers, kSeats); ++s)
        if (room->seats[s] == 0 && seat < 0) seat = s;
    if (failed.reason == 0 && seat < 0) failed.reason = 4;
    if (failed.reason != 0) return (void)peer.send(failed);

    room->seats[seat] = user.serial;
    room->info.players = occupied(*room);
    user.place = Place::Room;
    user.room = room->info.room;

    MsgRoomJoined joined;
    joined.state.room = publicInfo(*room);
    seatedUsers(*room, joined.state.users);
    peer.send(joined);
    MsgPlayerEnter enter;
    enter.user = user.info;
    toRoom(*room, enter, user.serial);
    roomChanged(*channel, *room);
    placeChanged(user);
}

void GameService::roomInfo(Peer& peer, OnlineUser& user, MessageReader& reader) {
    MsgRoomInfoRequest req;
    if (!readMessage(reader, req)) return;
    LiveChannel* channel = ctx_.roster.find(user.group, user.channel);
    ChannelRoom* room = channel ? findRoom(*channel, req.room) : nullptr;
    MsgRoomMembers members;
    members.result = room ? 0 : 1;
    if (room) {
        members.room = publicInfo(*room);
        seatedUsers(*room, members.users);
    }
    peer.send(members);
}

void GameService::leaveRoom(OnlineUser& user) {
    if (user.place != Place::Room) return;
    LiveChannel* channel = ctx_.roster.find(user.group, user.channel);
    ChannelRoom* room = channel ? findRoom(*channel, user.room) : nullptr;
    user.place = Place::Lobby;
    user.room = 0;
    if (!room) return;
    int seat = 0;
    for (int s = 0; s < kSeats; ++s)
        if (room->seats[s] == user.serial) seat = s, room->seats[s] = 0;
    room->info.players = occupied(*room);
    placeChanged(user);
    if (room->info.players == 0) {
        MsgRoomRemove remove;
        remove.room = room->info.room;
        std::erase_if(channel->rooms, [&](const ChannelRoom& r) { return r.info.room == remove.room; });
        toChannel(*channel, remove, 0);
        return;
    }
    MsgPlayerLeave leave;
    leave.room = room->info.room;
    leave.seat = seat;
    leave.userId = user.info.userId;
    toRoom(*room, leave, 0);
    if (room->info.masterSerial == user.serial) {
        for (int16_t s : room->seats) {
            const OnlineUser* next = s ? ctx_.users.bySerial(s) : nullptr;
            if (!next) continue;
            room->info.masterSerial = next->serial;
            room->info.masterId = next->info.userId;
            room->info.masterNickname = next->info.nickname;
            MsgRoomMaster master;
            master.room = room->info.room;
            master.seat = next->serial;
            master.userId = next->info.userId;
            toRoom(*room, master, 0);
            break;
        }
    }
    roomChanged(*channel, *room);
}

}  // namespace zembla
