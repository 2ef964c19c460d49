// Who is online on either game server and where: one directory for both, so
// that a user search and a second log-in see every user, and a channel ticket
// issued by one server is redeemed by the other.
//
// A user is known by his serial (1..32767: it travels as the i16 of the
// channel ticket) and his user id. While a channel move is under way the
// user stays in the directory without a connection until the ticket is
// redeemed or expires.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ServerClock.h"
#include "core/lobby/ChatRateLimit.h"
#include "model/core/SeededRandom.h"
#include "protocol/LoginRecords.h"
#include "protocol/RoomRecords.h"
#include "protocol/UserInfo.h"

namespace zembla {

// An invitation a user got and has not answered yet: who sent it, to which
// room, and (for the server's own users) when he answers it.
struct PendingInvitation {
    int16_t inviter = 0;
    int32_t room = 0;
    RawText<5> password;
    SteadyTime answerAt{};
};

// Where a user is, as the user list and the user search tell it.
enum class Place : int16_t { None = 0, Lobby = 1, Shop = 2, Room = 3 };

struct OnlineUser {
    static constexpr size_t kMaxPendingInvitations = 8;

    int16_t serial = 0;
    int64_t account = 0;
    std::string userId;
    UserInfo info;
    int server = 0;   // game server 0 or 1
    int peerId = -1;  // -1 while a channel move is under way
    int16_t group = -1;
    int16_t channel = -1;  // -1: no channel yet
    Place place = Place::None;
    int32_t room = 0;     // the room's number as the lists show it
    uint32_t roomId = 0;  // the room's stable id; 0 outside a room
    bool whispersRefused = false;
    bool resident = false;  // one of the server's own lobby residents, with no connection
    ChatRateLimit chatRate;
    int16_t whisperFrom = 0;  // a resident answers the last whisper he got, from this serial
    // Invitations not yet answered, oldest first (at most kMaxPendingInvitations):
    // only their senders may be told of a refusal.
    std::vector<PendingInvitation> invitations;
    // A channel move in progress.
    bool moving = false;
    uint8_t nonce[16] = {};
    int16_t moveGroup = 0;
    int16_t moveChannel = 0;
    SteadyTime moveDeadline{};
    // A jump pass spent for this group admits him to its next entry (0: none).
    int16_t jumpGroup = 0;
    // A channel one grade higher he asked for without a pass (group 0: none);
    // the shop's report of a pass used completes the request.
    int16_t wantedJumpGroup = 0;
    int16_t wantedJumpChannel = 0;

    bool inChannel() const { return channel >= 0; }
    // Has a connection (or is a resident): messages can reach him.
    bool reachable() const { return !moving && (peerId >= 0 || resident); }
};

// The user as the lobby's user list shows him.
UserListEntry listEntryOf(const OnlineUser& user);

class UserDirectory {
  public:
    static constexpr std::chrono::seconds kTicketLife{30};

    // A new entry with a free serial; null when every serial is taken.
    OnlineUser* add(int64_t account, const std::string& userId, int server, int peerId);
    void remove(int16_t serial);
    OnlineUser* bySerial(int16_t serial);
    const OnlineUser* bySerial(int16_t serial) const;
    OnlineUser* byUserId(std::string_view userId);
    const OnlineUser* byUserId(std::string_view userId) const;
    size_t size() const { return users_.size(); }

    // Starts a move to (group, channel) and returns the ticket that names it;
    // its nonce comes from the server's seeded random source.
    ChannelTicket issueTicket(OnlineUser& user, int16_t group, int16_t channel, SteadyTime now,
                              SeededRandom& random);
    // The ticket of the user's move under way, as issueTicket returned it.
    static ChannelTicket ticketOf(const OnlineUser& user);
    // The user a ticket names, when it is a live ticket of a move.
    OnlineUser* redeem(const ChannelTicket& ticket, SteadyTime now);
    // Serials of detached users whose ticket ran out.
    std::vector<int16_t> expired(SteadyTime now) const;

    template <class F>
    void forEach(F&& f) {
        for (auto& [serial, user] : users_) f(user);
    }
    template <class F>
    void forEach(F&& f) const {
        for (const auto& [serial, user] : users_) f(user);
    }

  private:
    std::unordered_map<int16_t, OnlineUser> users_;
    int16_t nextSerial_ = 1;
};

}  // namespace zembla
