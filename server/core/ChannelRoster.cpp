/*
 * Turns a configured layout into live channels, copying each channel's group server and level
 * range into it so that entry checks need no layout lookups. admission ranks the reasons to
 * refuse, firstOpen picks a channel at log-in, and join and leave keep each member list free of
 * repeats.
 */
#include "core/ChannelRoster.h"

namespace zembla {

ChannelRoster::ChannelRoster(const ChannelLayout& layout) {
    for (const ChannelConfig& c : layout.channels()) {
        const GroupConfig* g = layout.group(c.group);
        LiveChannel live;
        live.config = c;
        live.name = layout.channelName(c.group, c.number);
        // g is dereferenced without a check, relying on every channel naming a defined group,
        // which parse enforces and defaults satisfies.
        live.server = g->server;
        live.minLevel = g->minLevel;
        live.maxLevel = g->maxLevel;
        channels_.push_back(std::move(live));
    }
}

LiveChannel* ChannelRoster::find(int group, int number) {
    // Forwards to the const search so the loop is written once.
    return const_cast<LiveChannel*>(static_cast<const ChannelRoster*>(this)->find(group, number));
}

const LiveChannel* ChannelRoster::find(int group, int number) const {
    for (const LiveChannel& c : channels_)
        if (c.config.group == group && c.config.number == number) return &c;
    return nullptr;
}

// The order of checks decides the code sent: a full channel in maintenance answers
// kEntryMaintenance, and a member already inside passes even when the channel is full.
int32_t ChannelRoster::admission(const LiveChannel* channel, int level, int16_t serial) {
    if (!channel) return kEntryBadChannel;
    if (channel->config.maintenance) return kEntryMaintenance;
    if (level < channel->minLevel || level > channel->maxLevel) return kEntryGrade;
    if (channel->full() && !channel->has(serial)) return kEntryFull;
    return kEntryOk;
}

LiveChannel* ChannelRoster::firstOpen(int server, int level) {
    for (LiveChannel& c : channels_)
        if (c.server == server && admission(&c, level, 0) == kEntryOk) return &c;
    return nullptr;
}

void ChannelRoster::join(LiveChannel& channel, int16_t serial) {
    // A serial already present is not added twice, so its entry order is kept.
    if (!channel.has(serial)) channel.members.push_back(serial);
}

void ChannelRoster::leave(LiveChannel& channel, int16_t serial) {
    std::erase(channel.members, serial);
}

}  // namespace zembla
