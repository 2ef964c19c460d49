// The live channels: who is in each, over the configured layout (the rooms
// of a channel are in the RoomTable). Decides whether a user may enter a channel.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ChannelLayout.h"

namespace zembla {

struct LiveChannel {
    ChannelConfig config;
    std::string name;  // "<group name>-<number>", UTF-8
    int server = 0;
    int minLevel = 1;
    int maxLevel = 50;
    std::vector<int16_t> members;  // serials, in order of entry

    bool full() const { return static_cast<int>(members.size()) >= config.capacity; }
    bool has(int16_t serial) const {
        return std::find(members.begin(), members.end(), serial) != members.end();
    }
};

// Answers of a channel entry; 0 = may enter.
enum EntryResult : int32_t {
    kEntryOk = 0,
    kEntryFull = -1,
    kEntryBadUser = -2,
    kEntryBadChannel = -3,
    kEntryGrade = -4,
    kEntryMaintenance = -5,
    kEntryOther = -6,
};

class ChannelRoster {
  public:
    explicit ChannelRoster(const ChannelLayout& layout);

    LiveChannel* find(int group, int number);
    const LiveChannel* find(int group, int number) const;
    std::vector<LiveChannel>& channels() { return channels_; }

    // Why a user of `level` may not enter (null channel: bad channel number).
    // A user already in the channel counts as having his place.
    static int32_t admission(const LiveChannel* channel, int level, int16_t serial);
    // The first channel of a server that admits the level.
    LiveChannel* firstOpen(int server, int level);

    void join(LiveChannel& channel, int16_t serial);
    void leave(LiveChannel& channel, int16_t serial);

  private:
    std::vector<LiveChannel> channels_;
};

}  // namespace zembla
