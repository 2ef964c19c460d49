/*
 * Keeps every online user in one map keyed by serial and runs the channel-move handshake over it.
 * issueTicket stamps a fresh nonce and deadline on an entry, ticketOf packs them into a ticket,
 * redeem matches a returned ticket against the entry, and expired lists detached movers past their
 * deadline for the caller to remove.
 */
#include "core/UserDirectory.h"

#include <cstring>

namespace zembla {

UserListEntry listEntryOf(const OnlineUser& user) {
    UserListEntry e;
    e.serial = user.serial;
    e.userId = user.info.userId;
    e.nickname = user.info.nickname;
    e.sex = user.info.sex;
    e.wins = user.info.wins;
    e.losses = user.info.losses;
    e.points = user.info.points;
    e.place = static_cast<int16_t>(user.place);
    e.room = user.room;
    return e;
}

OnlineUser* UserDirectory::add(int64_t account, const std::string& userId, int server, int peerId) {
    // Serials cycle 1..32767 and wrap (after 32767 comes 1), so 32767 tries visit every serial
    // once, skipping taken ones. The returned pointer into the unordered_map stays valid until
    // that serial is removed.
    for (int tries = 0; tries < 32767; ++tries) {
        int16_t serial = nextSerial_;
        nextSerial_ = static_cast<int16_t>(nextSerial_ == 32767 ? 1 : nextSerial_ + 1);
        if (users_.count(serial)) continue;
        OnlineUser& u = users_[serial];
        u.serial = serial;
        u.account = account;
        u.userId = userId;
        u.server = server;
        u.peerId = peerId;
        return &u;
    }
    return nullptr;
}

void UserDirectory::remove(int16_t serial) {
    users_.erase(serial);
}

OnlineUser* UserDirectory::bySerial(int16_t serial) {
    auto it = users_.find(serial);
    return it == users_.end() ? nullptr : &it->second;
}

const OnlineUser* UserDirectory::bySerial(int16_t serial) const {
    auto it = users_.find(serial);
    return it == users_.end() ? nullptr : &it->second;
}

OnlineUser* UserDirectory::byUserId(std::string_view userId) {
    return const_cast<OnlineUser*>(static_cast<const UserDirectory*>(this)->byUserId(userId));
}

const OnlineUser* UserDirectory::byUserId(std::string_view userId) const {
    // A linear scan; the first entry with an equal user id wins.
    for (const auto& [serial, user] : users_)
        if (user.userId == userId) return &user;
    return nullptr;
}

ChannelTicket UserDirectory::issueTicket(OnlineUser& user, int16_t group, int16_t channel, SteadyTime now,
                                         SeededRandom& random) {
    // Sixteen nonce bytes, filled by four 32-bit draws.
    for (size_t i = 0; i < sizeof user.nonce; i += 4) {
        uint32_t r = random.next();
        std::memcpy(user.nonce + i, &r, 4);
    }
    user.moving = true;
    user.moveGroup = group;
    user.moveChannel = channel;
    user.moveDeadline = now + kTicketLife;
    return ticketOf(user);
}

ChannelTicket UserDirectory::ticketOf(const OnlineUser& user) {
    const int16_t group = user.moveGroup;
    const int16_t channel = user.moveChannel;
    ChannelTicket t;
    // Head layout: bytes 0-15 nonce, 16-17 group, 18-19 channel, each in the host's byte order.
    std::memcpy(t.head.bytes, user.nonce, sizeof user.nonce);
    std::memcpy(t.head.bytes + 16, &group, 2);
    std::memcpy(t.head.bytes + 18, &channel, 2);
    t.serial = user.serial;
    return t;
}

OnlineUser* UserDirectory::redeem(const ChannelTicket& ticket, SteadyTime now) {
    OnlineUser* u = bySerial(ticket.serial);
    // A ticket is live up to and including its deadline; only the 16 nonce bytes are compared, and
    // the entry's move state is left as it was.
    if (!u || !u->moving || now > u->moveDeadline) return nullptr;
    if (std::memcmp(u->nonce, ticket.head.bytes, sizeof u->nonce) != 0) return nullptr;
    return u;
}

std::vector<int16_t> UserDirectory::expired(SteadyTime now) const {
    std::vector<int16_t> out;
    for (const auto& [serial, user] : users_)
        if (user.moving && user.peerId < 0 && now > user.moveDeadline) out.push_back(serial);
    return out;
}

}  // namespace zembla
