// The jump pass (item 201): one entry into a channel one grade above the
// user's level. A channel request the user's level does not admit, to a
// channel whose lowest level lies in the next grade, spends one use of his
// oldest pass with a use left (only when the channel would admit him
// otherwise) and lets him in. Without a pass he gets MSG_ITEM_REQUIRED
// (mode 2, item 201) and then the grade refusal (-4), so a client that offers
// the shop and one that only shows refusals both go on; the request is kept
// until the shop reports a pass of his used (then it runs again) or he asks
// for another channel.
#pragma once

#include <cstdint>

#include "core/GameWorld.h"

namespace zembla {

class JumpPass {
  public:
    // Whether the channel is one grade above `level`.
    static bool oneGradeHigher(const LiveChannel& channel, int level);
    // The level the user enters the channel with: his own, or the
    // channel's lowest when a spent pass admits him there.
    static int entryLevel(const OnlineUser& user, const LiveChannel& channel);
    // The admission of a channel request (an EntryResult), spending a pass
    // when that is what lets him in; when only a pass would, MSG_ITEM_REQUIRED
    // goes out and the answer is kEntryGrade.
    static int32_t admit(GameWorld& world, OnlineUser& user, const LiveChannel* channel);
};

}  // namespace zembla
