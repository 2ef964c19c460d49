/*
 * Carries out the room commands, each as check, apply and refuse. check reads the world without
 * changing it and picks the first refusal that applies. apply dereferences the user and room that
 * check found, so it relies on an accepted check against the same world. Each apply keeps the
 * room's seats, players count and master in step with the user's place, room number and room id,
 * then tells the user, the room and the channel. Leaving also hands on to the match table and the
 * banish votes.
 */
#include "core/rooms/RoomCommands.h"

#include <string_view>

#include "core/ServerLog.h"
#include "core/shop/ItemRequired.h"
#include "core/shop/SuperRoomRight.h"
#include "core/social/BanishVotes.h"
#include "model/items/ItemCatalogue.h"
#include "protocol/Cp949.h"

namespace zembla {

namespace {

// The records of the users in the room's seats; free seats stay empty.
void seatedUsers(const GameWorld& world, const Room& room, UserInfo (&users)[kSeats]) {
    // A seat whose serial names no online user is left as a default record, like a free seat.
    for (int s = 0; s < kSeats; ++s)
        if (const OnlineUser* u = room.seats[s] ? world.users.bySerial(room.seats[s]) : nullptr)
            users[s] = u->info;
}

}  // namespace

void announceRoomUpdate(GameWorld& world, const Room& room) {
    // A room whose channel is gone announces nothing.
    const LiveChannel* channel = world.roster.find(room.group, room.channel);
    if (!channel) return;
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
    world.toChannel(*channel, update);
}

namespace {

// The room of the user's channel with this number.
const Room* roomOfChannel(const GameWorld& world, const OnlineUser& user, int32_t number) {
    return world.rooms.byNumber(user.group, user.channel, number);
}

// A room without pictures (no index, or no web pages to serve them) has no
// catalogue and sends none: the clients then fetch nothing.
void sendCatalogue(GameWorld& world, int16_t serial, const Room& room) {
    if (room.catalogue.baseAddress.view().empty()) return;
    MsgPictureCatalogue catalogue;
    catalogue.catalogue = room.catalogue;
    world.outbox.toUser(serial, catalogue);
}

}  // namespace

bool roomOptionsOffered(int32_t pictures, int32_t itemMode, int32_t gameMode, int32_t timeLimit,
                        int32_t layout) {
    // For example 8 pictures, item mode 1, game mode 0, time 3 and layout 2 pass; 7 pictures or
    // time 4 fail.
    bool count = pictures == 6 || pictures == 8 || pictures == 10;
    bool flags = (itemMode == 0 || itemMode == 1) && (gameMode == 0 || gameMode == 1);
    return count && flags && timeLimit >= 0 && timeLimit <= 3 && layout >= 0 && layout <= 2;
}

// --- CreateRoom -------------------------------------------------------------

bool CreateRoom::offered(const RoomInfo& r) {
    bool size = r.maxPlayers == 2 || r.maxPlayers == 4 || r.maxPlayers == 6;
    bool options = roomOptionsOffered(r.pictures, r.itemMode, r.gameMode, r.timeLimit, r.layout);
    // Every room needs a title; a secret room also needs a password, while a room with secret 0
    // may leave it out.
    return size && options && !r.title.empty() && (r.secret == 0 || !r.password.empty());
}

CommandResult CreateRoom::check(const GameWorld& world) const {
    const OnlineUser* user = world.users.bySerial(serial_);
    const LiveChannel* channel = user ? world.roster.find(user->group, user->channel) : nullptr;
    // A bad channel, a bad place and bad options all share one refusal; a missing user ends here
    // too, because channel is then null and the test stops before user is dereferenced.
    if (!channel || user->place != Place::Lobby || !offered(request_))
        return CommandResult::refused(kCreateRefused);
    // freeNumber gives 0 when no number of the channel is free.
    if (world.rooms.freeNumber(user->group, user->channel) == 0)
        return CommandResult::refused(kCreateTooManyRooms);
    // The super-room right is only looked at here; apply is where it is taken.
    if (request_.superRoom != 0 && !SuperRoomRight::held(world, *user))
        return CommandResult::refused(kCreateNeedsSuperRoomItem);
    return CommandResult::accepted();
}

void CreateRoom::apply(GameWorld& world) {
    OnlineUser& user = *world.users.bySerial(serial_);
    LiveChannel& channel = *world.channelOf(user);
    Room& room = world.rooms.open(user.group, user.channel, world.rooms.freeNumber(user.group, user.channel));
    int32_t number = room.info.room;
    // Copying the request overwrites the number that open assigned, so the number was saved above
    // and is put back.
    room.info = request_;
    room.info.room = number;
    // At most 30 bytes, never half a character.
    std::string_view title = request_.title.view();
    // fitLength keeps the cut from splitting a two-byte CP949 character: if the title's last
    // character whose bytes fit by byte 30 starts at byte 29, the title is cut to 29 bytes.
    title =
        title.substr(0, Cp949::fitLength(reinterpret_cast<const uint8_t*>(title.data()), title.size(), 30));
    room.info.title.setBytes(title);
    room.info.masterSerial = user.serial;
    room.info.masterId = user.info.userId;
    room.info.masterNickname = user.info.nickname;
    room.info.players = 1;
    room.info.playing = 0;
    // The check found the item; a store that fails to start it now makes
    // the room a plain one rather than a super room nobody paid for.
    room.info.superRoom = request_.superRoom != 0 && SuperRoomRight::take(world, user) ? 1 : 0;
    // A room with secret 0 keeps no password, even when the request carried one.
    if (room.info.secret == 0) room.info.password = {};
    room.seats[0] = user.serial;
    // Without a picture source the catalogue stays empty, and sendCatalogue then sends nothing.
    if (world.pictures && world.pictures->servesPictures())
        room.catalogue = world.pictures->choose(world.random);
    created_ = room.id;
    user.place = Place::Room;
    user.room = number;
    user.roomId = room.id;
    serverLog("game %d: %s opened room %d (id %u) in %s", user.server + 1, user.userId.c_str(), number,
              room.id, channel.name.c_str());

    MsgRoomCreated createdMsg;
    // publicInfo strips the password before the record leaves the server; the channel's
    // MSG_ROOM_ADD reuses the same copy.
    createdMsg.room = room.publicInfo();
    world.outbox.toUser(user.serial, createdMsg);
    sendCatalogue(world, user.serial, room);
    MsgRoomAdd add;
    add.room = createdMsg.room;
    // The creator is excluded, because he already has MSG_ROOM_CREATED.
    world.toChannel(channel, add, user.serial);
    world.placeChanged(user);
}

void CreateRoom::refuse(GameWorld& world, CommandResult result) const {
    MsgRoomCreateFailed failed;
    failed.reason = result.reason;
    world.outbox.toUser(serial_, failed);
    // Code 999 is followed by MSG_ITEM_REQUIRED naming the super-room item.
    if (result.reason == kCreateNeedsSuperRoomItem)
        sendItemRequired(world.outbox, serial_, kItemRequiredInLobby, kSuperRoomItem);
}

// --- JoinRoom ---------------------------------------------------------------

CommandResult JoinRoom::check(const GameWorld& world) const {
    const OnlineUser* user = world.users.bySerial(serial_);
    // The request's serial and its user id must both be the sender's own.
    if (!user || request_.serial != user->serial || request_.userId.view() != user->info.userId.view())
        return CommandResult::refused(kJoinBadRequester);
    if (user->place != Place::Lobby) return CommandResult::refused(kJoinAlreadyInRoom);
    const Room* room = roomOfChannel(world, *user, request_.room);
    if (!room) return CommandResult::refused(kJoinNoSuchRoom);
    // Banishment is checked before the room's state, so a user the operator kicked out gets
    // kJoinBanished even from a full or playing room.
    if (room->isBanished(user->info.userId.view())) return CommandResult::refused(kJoinBanished);
    if (room->info.playing) return CommandResult::refused(kJoinPlaying);
    if (room->info.secret && room->info.password.view() != request_.password.view())
        return CommandResult::refused(kJoinWrongPassword);
    if (room->freeSeat() < 0) return CommandResult::refused(kJoinFull);
    return CommandResult::accepted();
}

void JoinRoom::apply(GameWorld& world) {
    OnlineUser& user = *world.users.bySerial(serial_);
    Room& room = *world.rooms.byNumber(user.group, user.channel, request_.room);
    // check found a free seat, so freeSeat does not give -1 here.
    room.seats[room.freeSeat()] = user.serial;
    // The count is recomputed from the seats rather than incremented.
    room.info.players = room.occupied();
    user.place = Place::Room;
    user.room = room.info.room;
    user.roomId = room.id;

    MsgRoomJoined joined;
    joined.state.room = room.publicInfo();
    seatedUsers(world, room, joined.state.users);
    for (int s = 0; s < kSeats; ++s) {
        // Every seat's team and picture count goes out, including the zeros of free seats.
        joined.state.seats[s].team = room.teams[s];
        joined.state.seats[s].downloaded = room.downloaded[s];
    }
    world.outbox.toUser(user.serial, joined);
    sendCatalogue(world, user.serial, room);
    MsgPlayerEnter enter;
    enter.user = user.info;
    // The joiner is excluded, because MSG_ROOM_JOINED already gave him the whole state.
    world.toRoom(room, enter, user.serial);
    announceRoomUpdate(world, room);
    world.placeChanged(user);
}

void JoinRoom::refuse(GameWorld& world, CommandResult result) const {
    MsgRoomJoinFailed failed;
    failed.reason = result.reason;
    world.outbox.toUser(serial_, failed);
    if (result.reason == kCreateNeedsSuperRoomItem)
        sendItemRequired(world.outbox, serial_, kItemRequiredInLobby, kSuperRoomItem);
}

// --- LeaveRoom --------------------------------------------------------------

CommandResult LeaveRoom::check(const GameWorld& world) const {
    const OnlineUser* user = world.users.bySerial(serial_);
    // Only the place is checked; apply copes with a room that is gone.
    return user && user->place == Place::Room ? CommandResult::accepted()
                                              : CommandResult::refused(kNotInRoom);
}

void LeaveRoom::apply(GameWorld& world) {
    OnlineUser& user = *world.users.bySerial(serial_);
    Room* room = world.rooms.byId(user.roomId);
    // The user goes back to the lobby before his seat is looked up, so he is out of the room even
    // when it is gone or holds no seat of his; in that case apply stops there and sends nothing.
    user.place = Place::Lobby;
    user.room = 0;
    user.roomId = 0;
    int seat = room ? room->seatOf(user.serial) : -1;
    if (seat < 0) return;
    // The id is copied because the room may close below, after which only roomId is used.
    RoomId roomId = room->id;
    // The match must see the seat before it is vacated.
    if (world.matches) world.matches->seatLeaving(world, roomId, seat);
    room->vacate(seat);
    room->info.players = room->occupied();
    world.placeChanged(user);
    const LiveChannel* channel = world.roster.find(room->group, room->channel);
    // The last player out closes the room: the removal message and the log line read the room
    // before close, and the match and the votes are settled with the copied id.
    if (room->info.players == 0) {
        MsgRoomRemove remove;
        remove.room = room->info.room;
        serverLog("game %d: room %d (id %u) closed", user.server + 1, room->info.room, room->id);
        world.rooms.close(room->id);
        if (channel) world.toChannel(*channel, remove);
        if (world.matches) world.matches->settle(world, roomId);
        if (world.votes) world.votes->playerLeft(world, roomId, user.serial);
        return;
    }
    MsgPlayerLeave leave;
    leave.room = room->info.room;
    leave.seat = seat;
    leave.userId = user.info.userId;
    world.toRoom(*room, leave);
    if (room->info.masterSerial == user.serial) {
        // The first occupied seat after the leaver's becomes master, wrapping round; with six
        // seats, a master leaving seat 4 tries seats 5, 0, 1, 2 and 3.
        for (int step = 1; step < kSeats; ++step) {
            int16_t s = room->seats[(seat + step) % kSeats];
            const OnlineUser* next = s ? world.users.bySerial(s) : nullptr;
            // A serial whose user is no longer online is passed over.
            if (!next) continue;
            room->info.masterSerial = next->serial;
            room->info.masterId = next->info.userId;
            room->info.masterNickname = next->info.nickname;
            MsgRoomMaster master;
            master.room = room->info.room;
            master.seat = next->serial;
            master.userId = next->info.userId;
            world.toRoom(*room, master);
            break;
        }
    }
    // The update is sent after the master change, so the channel sees the new master.
    announceRoomUpdate(world, *room);
    // settle runs after the seat is vacated and the count updated, so it sees the room as it now
    // stands.
    if (world.matches) world.matches->settle(world, roomId);
    // Last: a vote its answers now decide may take another player out.
    if (world.votes) world.votes->playerLeft(world, roomId, user.serial);
}

// --- ShowRoom ---------------------------------------------------------------

CommandResult ShowRoom::check(const GameWorld& world) const {
    const OnlineUser* user = world.users.bySerial(serial_);
    // Only rooms of the sender's own channel can be shown.
    return user && roomOfChannel(world, *user, number_) ? CommandResult::accepted()
                                                        : CommandResult::refused(kNoSuchRoom);
}

void ShowRoom::apply(GameWorld& world) {
    const OnlineUser& user = *world.users.bySerial(serial_);
    const Room& room = *roomOfChannel(world, user, number_);
    MsgRoomMembers members;
    members.result = 0;
    members.room = room.publicInfo();
    seatedUsers(world, room, members.users);
    world.outbox.toUser(serial_, members);
}

void ShowRoom::refuse(GameWorld& world, CommandResult result) const {
    MsgRoomMembers members;
    // A refusal sends only the result code; the room and the users stay default.
    members.result = result.reason;
    world.outbox.toUser(serial_, members);
}

}  // namespace zembla
