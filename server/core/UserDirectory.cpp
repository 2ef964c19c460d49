#include "core/UserDirectory.h"

#include <cstring>
#include <random>

namespace zembla {

OnlineUser* UserDirectory::add(int64_t account, const std::string& userId, int server, int peerId) {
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

OnlineUser* UserDirectory::byUserId(std::string_view userId) {
    for (auto& [serial, user] : users_)
        if (user.userId == userId) return &user;
    return nullptr;
}

ChannelTicket UserDirectory::issueTicket(OnlineUser& user, int16_t group, int16_t channel,
                                         Clock::time_point now) {
    static std::random_device device;
    for (size_t i = 0; i < sizeof user.nonce; i += 4) {
        uint32_t r = device();
        std::memcpy(user.nonce + i, &r, 4);
    }
    user.moving = true;
    user.moveGroup = group;
    user.moveChannel = channel;
    user.moveDeadline = now + kTicketLife;
    ChannelTicket t;
    std::memcpy(t.head.bytes, user.nonce, sizeof user.nonce);
    std::memcpy(t.head.bytes + 16, &group, 2);
    std::memcpy(t.head.bytes + 18, &channel, 2);
    t.serial = user.serial;
    return t;
}

OnlineUser* UserDirectory::redeem(const ChannelTicket& ticket, Clock::time_point now) {
    OnlineUser* u = bySerial(ticket.serial);
    if (!u || !u->moving || now > u->moveDeadline) return nullptr;
    if (std::memcmp(u->nonce, ticket.head.bytes, sizeof u->nonce) != 0) return nullptr;
    return u;
}

std::vector<int16_t> UserDirectory::expired(Clock::time_point now) const {
    std::vector<int16_t> out;
    for (const auto& [serial, user] : users_)
        if (user.moving && user.peerId < 0 && now > user.moveDeadline) out.push_back(serial);
    return out;
}

}  // namespace zembla
