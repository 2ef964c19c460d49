/*
 * Carries out the waiting-room commands. Each check uses seatedOf to confirm the sender holds a
 * seat in a room, and then tests the request; apply relies on that check having passed and looks
 * the user and room up again without null tests. Changes go to the room through world.toRoom, and
 * options also go to the channel. The operator's kick and the super-room master's banish share
 * kickOut, which records the ban, sends MsgKicked and then runs an ordinary LeaveRoom.
 */
#include "core/rooms/WaitingRoomCommands.h"

#include <algorithm>

#include "core/ServerLog.h"
#include "core/lobby/ChatFilter.h"
#include "core/rooms/RoomCommands.h"

namespace zembla {

namespace {

struct Seated {
    const OnlineUser* user = nullptr;
    const Room* room = nullptr;
    int seat = -1;
};

// The user, his room and his seat; all set or `user` null.
Seated seatedOf(const GameWorld& world, int16_t serial) {
    // The user must be online, placed in a room, that room must exist, and his serial must hold a
    // seat there; any miss returns an empty result, so callers test only user.
    const OnlineUser* user = world.users.bySerial(serial);
    const Room* room = user && user->place == Place::Room ? world.rooms.byId(user->roomId) : nullptr;
    int seat = room ? room->seatOf(serial) : -1;
    if (seat < 0) return {};
    return {user, room, seat};
}

// Dereferences without checks, so it is called only from apply or kickOut after a check has
// accepted the same user in this step.
Room& roomOf(GameWorld& world, int16_t serial) {
    return *world.rooms.byId(world.users.bySerial(serial)->roomId);
}

// Out of his room for good: MSG_KICKED (his client leaves without asking),
// then a leave as any other.
void kickOut(GameWorld& world, OnlineUser& user, const char* by) {
    Room& room = roomOf(world, user.serial);
    // The ban, the log and the kicked message all use the room before the leave runs, since the
    // leave may change his place or remove the room and leave this reference dangling.
    room.banished.emplace_back(user.info.userId.view());
    serverLog("game %d: %s taken out of room %d (id %u) by %s", user.server + 1, user.userId.c_str(),
              room.info.room, room.id, by);
    world.outbox.toUser(user.serial, MsgKicked{});
    LeaveRoom leave(user.serial);
    runCommand(leave, world);
}

}  // namespace

// --- SetRoomOptions ---------------------------------------------------------

CommandResult SetRoomOptions::check(const GameWorld& world) const {
    Seated s = seatedOf(world, serial_);
    if (!s.user) return CommandResult::refused(kWaitNotInRoom);
    if (s.room->info.masterSerial != serial_) return CommandResult::refused(kWaitNotMaster);
    // Refusals come in a fixed order: not in a room, not master, match running, then options out
    // of range.
    if (s.room->info.playing) return CommandResult::refused(kWaitPlaying);
    const MsgRoomOptionsRequest& r = request_;
    if (!roomOptionsOffered(r.pictures, r.itemMode, r.gameMode, r.timeLimit, r.layout))
        return CommandResult::refused(kWaitOutOfRange);
    return CommandResult::accepted();
}

void SetRoomOptions::apply(GameWorld& world) {
    Room& room = roomOf(world, serial_);
    // The narrowing casts follow the range check in check, so the values fit.
    room.info.pictures = static_cast<uint8_t>(request_.pictures);
    room.info.itemMode = static_cast<uint8_t>(request_.itemMode);
    room.info.gameMode = static_cast<uint8_t>(request_.gameMode);
    room.info.timeLimit = static_cast<uint8_t>(request_.timeLimit);
    room.info.layout = static_cast<uint8_t>(request_.layout);
    // The message carries the values just stored on the room, so room and clients show the same
    // options.
    MsgRoomOptions options;
    options.pictures = room.info.pictures;
    options.itemMode = room.info.itemMode;
    options.gameMode = room.info.gameMode;
    options.timeLimit = room.info.timeLimit;
    options.layout = room.info.layout;
    world.toRoom(room, options);
    announceRoomUpdate(world, room);
}

// --- ChooseTeam ---------------------------------------------------------------

CommandResult ChooseTeam::check(const GameWorld& world) const {
    Seated s = seatedOf(world, serial_);
    if (!s.user) return CommandResult::refused(kWaitNotInRoom);
    if (s.room->info.playing) return CommandResult::refused(kWaitPlaying);
    // Team 0 is none and 1 to 3 are teams; anything else is refused before it can be stored.
    if (team_ < 0 || team_ > 3) return CommandResult::refused(kWaitOutOfRange);
    return CommandResult::accepted();
}

void ChooseTeam::apply(GameWorld& world) {
    Room& room = roomOf(world, serial_);
    int seat = room.seatOf(serial_);
    // seatOf is not negative here because check found the seat.
    room.teams[seat] = static_cast<uint8_t>(team_);
    MsgTeam echo;
    echo.room = room.info.room;
    echo.seat = seat;
    echo.userId = world.users.bySerial(serial_)->info.userId;
    echo.value = team_;
    world.toRoom(room, echo);
}

// --- SendRoomChat -------------------------------------------------------------

CommandResult SendRoomChat::check(const GameWorld& world) const {
    Seated s = seatedOf(world, serial_);
    if (!s.user) return CommandResult::refused(kWaitNotInRoom);
    if (text_.empty()) return CommandResult::refused(kWaitEmpty);
    // The rate check only reads the limiter; the time is recorded in apply, so refused lines do
    // not count against the sender.
    if (!s.user->chatRate.allows(world.clock.steadyNow())) return CommandResult::refused(kWaitTooFast);
    return CommandResult::accepted();
}

void SendRoomChat::apply(GameWorld& world) {
    OnlineUser& user = *world.users.bySerial(serial_);
    user.chatRate.record(world.clock.steadyNow());
    Room& room = roomOf(world, serial_);
    MsgRoomChat line;
    line.room = room.info.room;
    line.senderId = user.info.userId;  // the sender is who the connection says
    // Every relayed line passes the standard filter, the sender's echo included.
    line.text.set(ChatFilter::standard().apply(text_));
    world.toRoom(room, line);
}

void SendRoomChat::refuse(GameWorld& world, CommandResult result) const {
    OnlineUser* user = world.users.bySerial(serial_);
    // Only rate refusals warn, and only when the limiter says a warning is due; markWarned then
    // holds the next ones back.
    if (result.reason != kWaitTooFast || !user || !user->chatRate.shouldWarn()) return;
    user->chatRate.markWarned();
    world.serverLine(serial_, "채팅이 너무 빠릅니다. 잠시 후 다시 입력해 주세요.");
}

// --- ReportPictures -----------------------------------------------------------

CommandResult ReportPictures::check(const GameWorld& world) const {
    // The count is not checked here; apply clamps it instead.
    return seatedOf(world, serial_).user ? CommandResult::accepted() : CommandResult::refused(kWaitNotInRoom);
}

void ReportPictures::apply(GameWorld& world) {
    Room& room = roomOf(world, serial_);
    int seat = room.seatOf(serial_);
    // A report of 15 is stored as kMaxPictures and a negative count as 0.
    room.downloaded[seat] = static_cast<uint8_t>(std::clamp<int32_t>(count_, 0, kMaxPictures));
    MsgDownloadProgress progress;
    progress.room = room.info.room;
    progress.seat = static_cast<uint8_t>(seat);
    progress.downloaded = room.downloaded[seat];
    world.toRoom(room, progress);
}

// --- KickPlayer ---------------------------------------------------------------

CommandResult KickPlayer::check(const GameWorld& world) const {
    const OnlineUser* user = world.users.byUserId(userId_);
    // An unknown user and a user seated in no room get the same refusal.
    return user && seatedOf(world, user->serial).user ? CommandResult::accepted()
                                                      : CommandResult::refused(kNoSuchUser);
}

void KickPlayer::apply(GameWorld& world) {
    kickOut(world, *world.users.byUserId(userId_), "the operator");
}

// --- ForceBanish --------------------------------------------------------------

CommandResult ForceBanish::check(const GameWorld& world) const {
    Seated master = seatedOf(world, serial_);
    if (!master.user) return CommandResult::refused(kNotInRoom);
    // A superRoom of 0 marks an ordinary room, whose master cannot banish.
    if (master.room->info.superRoom == 0) return CommandResult::refused(kNotSuperRoom);
    if (master.room->info.masterSerial != serial_) return CommandResult::refused(kNotMaster);
    const OnlineUser* target = world.users.byUserId(userId_);
    // The target must be another user seated in the very same room, compared by room pointer;
    // naming oneself is refused.
    if (!target || target->serial == serial_ || seatedOf(world, target->serial).room != master.room)
        return CommandResult::refused(kNotInHisRoom);
    return CommandResult::accepted();
}

void ForceBanish::apply(GameWorld& world) {
    // The master's id is passed for the log line only.
    kickOut(world, *world.users.byUserId(userId_), world.users.bySerial(serial_)->userId.c_str());
}

}  // namespace zembla
