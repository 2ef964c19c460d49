/*
 * Implements the lobby's commands. Each has a check that refuses with a reason code and an apply
 * that changes the world and sends messages; chat and whisper also have a refuse that may tell the
 * sender why. Entering or leaving a channel first takes the user out of any room. Moving between
 * channels goes through LeaveChannel, so the old channel hears the leave before the new one hears
 * the entry. Lobby lines and whispers share the user's chat rate limit and the standard word
 * filter. Most apply methods dereference the user and channel on the assumption that check
 * accepted them.
 */
#include "core/lobby/LobbyCommands.h"

#include "core/lobby/ChatFilter.h"
#include "core/rooms/RoomCommands.h"
#include "core/shop/JumpPass.h"

namespace zembla {

namespace {

void leaveRoomOf(GameWorld& world, int16_t serial) {
    // The LeaveRoom result is ignored, so entering or leaving a channel goes on whether or not the
    // user was in a room.
    LeaveRoom leave(serial);
    runCommand(leave, world);
}

}  // namespace

// --- EnterChannel -------------------------------------------------------------

CommandResult EnterChannel::check(const GameWorld& world) const {
    const OnlineUser* user = world.users.bySerial(serial_);
    if (!user) return CommandResult::refused(kEntryBadUser);
    const LiveChannel* channel = world.roster.find(group_, number_);
    // Admission receives the user's entry level for this channel from JumpPass, or 0 when no such
    // channel exists, and returns kEntryOk or a refusal code.
    int32_t result =
        ChannelRoster::admission(channel, channel ? JumpPass::entryLevel(*user, *channel) : 0, serial_);
    return result == kEntryOk ? CommandResult::accepted() : CommandResult::refused(result);
}

void EnterChannel::apply(GameWorld& world) {
    leaveRoomOf(world, serial_);
    OnlineUser& user = *world.users.bySerial(serial_);
    user.jumpGroup = 0;  // a spent pass admits one entry
    // Moving to another channel leaves the old one first; entering the channel the user is already
    // in skips this.
    if (user.inChannel() && (user.group != group_ || user.channel != number_)) {
        LeaveChannel leave(serial_);
        runCommand(leave, world);
    }
    LiveChannel& channel = *world.roster.find(group_, number_);
    // already is true on re-entering the same channel, and then the channel is sent no second
    // entry message.
    bool already = channel.has(serial_);
    world.roster.join(channel, serial_);
    user.group = group_;
    user.channel = number_;
    user.place = Place::Lobby;
    user.room = 0;
    user.roomId = 0;
    if (!already) {
        MsgUserEnter enter;
        enter.user = listEntryOf(user);
        world.toChannel(channel, enter, serial_);
    }
}

// --- LeaveChannel -------------------------------------------------------------

CommandResult LeaveChannel::check(const GameWorld& world) const {
    const OnlineUser* user = world.users.bySerial(serial_);
    return user && user->inChannel() ? CommandResult::accepted() : CommandResult::refused(kNotInChannel);
}

void LeaveChannel::apply(GameWorld& world) {
    leaveRoomOf(world, serial_);
    OnlineUser& user = *world.users.bySerial(serial_);
    LiveChannel* channel = world.channelOf(user);
    // Group, channel and place are reset even when channelOf finds no channel; only the roster
    // removal and the leave message need the channel.
    user.group = -1;
    user.channel = -1;
    user.place = Place::None;
    if (!channel) return;
    world.roster.leave(*channel, serial_);
    MsgUserLeave leave;
    leave.user = listEntryOf(user);
    world.toChannel(*channel, leave, serial_);
}

// --- SendChat -----------------------------------------------------------------

CommandResult SendChat::check(const GameWorld& world) const {
    const OnlineUser* user = world.users.bySerial(serial_);
    // The same kChatNotInLobby refusal covers a missing user, a user not in the lobby, a channel
    // that no longer exists, and empty text.
    if (!user || user->place != Place::Lobby || !world.roster.find(user->group, user->channel) ||
        text_.empty())
        return CommandResult::refused(kChatNotInLobby);
    // The rate is only tested here and recorded in apply, so a refused line does not count against
    // the sender.
    if (!user->chatRate.allows(world.clock.steadyNow())) return CommandResult::refused(kChatTooFast);
    return CommandResult::accepted();
}

void SendChat::apply(GameWorld& world) {
    OnlineUser& user = *world.users.bySerial(serial_);
    // Recording also clears the warned flag, so the next ban after a line that got through warns
    // again.
    user.chatRate.record(world.clock.steadyNow());
    MsgChat msg;
    msg.senderId = user.info.userId;  // the sender is who the connection says
    // The filter covers listed words with stars and never lengthens the line.
    msg.text.set(ChatFilter::standard().apply(text_));
    world.toChannel(*world.channelOf(user), msg, 0, true);
}

void SendChat::refuse(GameWorld& world, CommandResult result) const {
    OnlineUser* user = world.users.bySerial(serial_);
    // Only a too-fast refusal speaks, and only once per ban; every other refusal is silent.
    if (result.reason != kChatTooFast || !user || !user->chatRate.shouldWarn()) return;
    user->chatRate.markWarned();
    world.serverLine(serial_, "채팅이 너무 빠릅니다. 잠시 후 다시 입력해 주세요.");
}

// --- SendWhisper --------------------------------------------------------------

const OnlineUser* SendWhisper::receiverOf(const GameWorld& world, const MsgWhisper& request) {
    // The requested serial is tried first, but only within int16_t's positive range, and it counts
    // only if that user's nickname matches the one asked for.
    if (request.receiverSerial > 0 && request.receiverSerial <= 32767) {
        const OnlineUser* u = world.users.bySerial(static_cast<int16_t>(request.receiverSerial));
        if (u && u->info.nickname == request.receiverNickname) return u;
    }
    const OnlineUser* found = nullptr;
    // Otherwise the user with that nickname and the lowest serial is chosen, so duplicate
    // nicknames resolve the same way each time.
    world.users.forEach([&](const OnlineUser& u) {
        if (u.info.nickname == request.receiverNickname && (!found || u.serial < found->serial)) found = &u;
    });
    return found;
}

CommandResult SendWhisper::check(const GameWorld& world) const {
    const OnlineUser* user = world.users.bySerial(serial_);
    if (!user || request_.text.empty()) return CommandResult::refused(kChatNotInLobby);
    if (!user->chatRate.allows(world.clock.steadyNow())) return CommandResult::refused(kChatTooFast);
    const OnlineUser* to = receiverOf(world, request_);
    // The checks run in order: not reachable, then not in a channel, then refusing whispers; the
    // first that fails gives the reason.
    if (!to || !to->reachable()) return CommandResult::refused(kChatNotOnline);
    if (!to->inChannel()) return CommandResult::refused(kChatElsewhere);
    if (to->whispersRefused) return CommandResult::refused(kChatRefusing);
    return CommandResult::accepted();
}

void SendWhisper::apply(GameWorld& world) {
    OnlineUser& user = *world.users.bySerial(serial_);
    user.chatRate.record(world.clock.steadyNow());
    // The receiver is looked up again. The server's own receiver serial and the sender's id and
    // nickname replace whatever the request carried.
    OnlineUser& to = *world.users.bySerial(receiverOf(world, request_)->serial);
    MsgWhisper msg = request_;
    msg.senderId = user.info.userId;
    msg.senderNickname = user.info.nickname;
    msg.receiverSerial = to.serial;
    msg.text.set(ChatFilter::standard().apply(request_.text.view()));
    world.outbox.toUser(to.serial, msg);
    // A resident receiver keeps the serial of whoever whispered him last.
    if (to.resident) to.whisperFrom = serial_;
}

void SendWhisper::refuse(GameWorld& world, CommandResult result) const {
    std::string name = "[";
    // The nickname asked for is echoed in brackets at the head of each refusal line.
    name.append(request_.receiverNickname.text().view()).append("]님은 ");
    switch (result.reason) {
        case kChatNotOnline:
            return world.serverLine(serial_, name + "현재 접속중이 아닙니다.");
        case kChatElsewhere:
            return world.serverLine(serial_, name + "지금 귓말을 받을 수 없는 곳에 있습니다.");
        case kChatRefusing:
            return world.serverLine(serial_, name + "<귓말 거부>중입니다.");
        case kChatTooFast: {
            OnlineUser* user = world.users.bySerial(serial_);
            // As in SendChat, the too-fast warning goes out once per ban.
            if (!user || !user->chatRate.shouldWarn()) return;
            user->chatRate.markWarned();
            return world.serverLine(serial_, "채팅이 너무 빠릅니다. 잠시 후 다시 입력해 주세요.");
        }
        default:
            return;
    }
}

// --- FindUser -----------------------------------------------------------------

void FindUser::apply(GameWorld& world) {
    MsgFindUserResult result;
    UserLocation& loc = result.location;
    // An empty id or an unreachable user leaves the location at its defaults, and the result is
    // still sent to the asker.
    if (const OnlineUser* found = userId_.empty() ? nullptr : world.users.byUserId(userId_);
        found && found->reachable()) {
        loc.userId.setBytes(found->userId);
        loc.nickname = found->info.nickname;
        // channelState is 0 while the user is in a channel and -1 otherwise.
        loc.channelState = found->inChannel() ? 0 : -1;
        // The channel name is set only when the roster still has that channel.
        if (const LiveChannel* c = world.roster.find(found->group, found->channel))
            loc.channelName.set(c->name);
        loc.place = static_cast<int16_t>(found->place);
        loc.room = static_cast<int16_t>(found->room);
    }
    world.outbox.toUser(serial_, result);
}

// --- ChangeRecord -------------------------------------------------------------

CommandResult ChangeRecord::check(const GameWorld& world) const {
    return world.users.bySerial(serial_) ? CommandResult::accepted() : CommandResult::refused(kNoUser);
}

void ChangeRecord::apply(GameWorld& world) {
    OnlineUser& user = *world.users.bySerial(serial_);
    // The given wins, losses and points replace the record as they are.
    user.info.wins = wins_;
    user.info.losses = losses_;
    user.info.points = points_;
    MsgMyRecord record;
    record.counter4 = user.info.counter4;
    record.wins = wins_;
    record.losses = losses_;
    record.points = points_;
    world.outbox.toUser(serial_, record);
    // placeChanged runs after the new record is stored.
    world.placeChanged(user);
}

// --- ChangeCharacter ----------------------------------------------------------

CommandResult ChangeCharacter::check(const GameWorld& world) const {
    // The character must lie from 0 to kCharacters - 1; a missing user and a bad number share the
    // one refusal code.
    if (!world.users.bySerial(serial_) || character_ < 0 || character_ >= kCharacters)
        return CommandResult::refused(kNoSuchCharacter);
    return CommandResult::accepted();
}

void ChangeCharacter::apply(GameWorld& world) {
    world.users.bySerial(serial_)->info.character = character_;
    MsgCharacterChanged changed;
    changed.character = character_;
    // Only the user himself is told of the change.
    world.outbox.toUser(serial_, changed);
}

}  // namespace zembla
