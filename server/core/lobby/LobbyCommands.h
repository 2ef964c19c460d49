// The commands of a user in the lobby: entering and leaving a channel (the
// user list's enter, leave and update broadcasts), chat, whispers, the user
// search, and the server's own changes to a user's record and character.
// Each is checked, then applied (core/Command.h); real users and the lobby's
// residents run the same commands.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Command.h"
#include "core/GameWorld.h"
#include "protocol/MessageCatalogue.h"

namespace zembla {

// Puts the user in the lobby of a channel, out of his room and his old
// channel first. The channel's others get MSG_USER_ENTER (or his new place,
// when he was already a member). The refusal is the MSG_CHANNEL_ENTER_RESULT
// code; the road that asked for the entry sends it, so refuse() sends nothing.
class EnterChannel {
  public:
    EnterChannel(int16_t serial, int16_t group, int16_t number)
        : serial_(serial), group_(group), number_(number) {}

    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld&, CommandResult) const {}

  private:
    int16_t serial_;
    int16_t group_;
    int16_t number_;
};

// Takes the user out of his room and his channel; the channel's others get
// MSG_USER_LEAVE. Refused without a message when he is in no channel.
class LeaveChannel {
  public:
    static constexpr int32_t kNotInChannel = 1;

    explicit LeaveChannel(int16_t serial) : serial_(serial) {}

    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld&, CommandResult) const {}

  private:
    int16_t serial_;
};

// Refusals of a chat line or a whisper.
enum ChatRefusal : int32_t {
    kChatNotInLobby = 1,  // silent: the line has nowhere to go
    kChatTooFast = 2,     // over the rate limit: dropped, the sender told once per burst
    kChatNotOnline = 3,   // whisper: no such user online
    kChatElsewhere = 4,   // whisper: he is online but in no channel (choosing one, or moving)
    kChatRefusing = 5,    // whisper: he refuses whispers
};

// A lobby line: filtered, then sent to everyone in the lobby of the sender's
// channel, the sender too (the client prints the echo), under the sender's
// own id.
class SendChat {
  public:
    SendChat(int16_t serial, std::string_view text) : serial_(serial), text_(text) {}

    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld& world, CommandResult result) const;

  private:
    int16_t serial_;
    std::string text_;
};

// A whisper, relayed with the sender's id and nickname filled in by the
// server. The receiver is the user of the request's serial when he has the
// nickname typed, else the user with that nickname (the lowest serial when
// several share it). A refusal is told to the sender as a server line.
class SendWhisper {
  public:
    SendWhisper(int16_t serial, const MsgWhisper& request) : serial_(serial), request_(request) {}

    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld& world, CommandResult result) const;

    static const OnlineUser* receiverOf(const GameWorld& world, const MsgWhisper& request);

  private:
    int16_t serial_;
    MsgWhisper request_;
};

// MSG_FIND_USER_RESULT for a user id, searched on both servers; an unknown
// user gets an empty user id.
class FindUser {
  public:
    FindUser(int16_t serial, std::string_view userId) : serial_(serial), userId_(userId) {}

    CommandResult check(const GameWorld&) const { return CommandResult::accepted(); }
    void apply(GameWorld& world);
    void refuse(GameWorld&, CommandResult) const {}

  private:
    int16_t serial_;
    std::string userId_;
};

// The user's record changed on the server: he gets MSG_MY_RECORD, his
// channel MSG_USER_UPDATE.
class ChangeRecord {
  public:
    static constexpr int32_t kNoUser = 1;

    ChangeRecord(int16_t serial, int32_t wins, int32_t losses, int32_t points)
        : serial_(serial), wins_(wins), losses_(losses), points_(points) {}

    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld&, CommandResult) const {}

  private:
    int16_t serial_;
    int32_t wins_, losses_, points_;
};

// The user's character changed on the server: he gets MSG_CHARACTER_CHANGED.
// Only the 73 characters 0..72 exist.
class ChangeCharacter {
  public:
    static constexpr int32_t kCharacters = 73;
    static constexpr int32_t kNoSuchCharacter = 1;

    ChangeCharacter(int16_t serial, int32_t character) : serial_(serial), character_(character) {}

    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld&, CommandResult) const {}

  private:
    int16_t serial_;
    int32_t character_;
};

}  // namespace zembla
