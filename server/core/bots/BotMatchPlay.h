// One seat of a running match played by the server itself, for a bot or a
// resident: it looks at the match as a player looks at the pictures and
// clicks through the same commands as a human seat (ReportFind with a point
// strictly inside the difference's area, ReportMiss, FinishPlay). It works
// on its own picture and goes on to the next one when that is done; in a
// competitive match it plays the room's picture. In an item game it plays
// the seat's items too (BotItemPlay): a hint it used or was sent makes its
// next click a find. Every wait comes from the player's skill, the server's
// clock and its seeded random source.
#pragma once

#include <cstdint>

#include "core/GameWorld.h"
#include "core/bots/BotItemPlay.h"
#include "core/bots/BotSkill.h"

namespace zembla {

class BotMatchPlay {
  public:
    // The first click comes this long after the start at the earliest: the
    // pictures are revealed first.
    static constexpr int32_t kRevealMs = 3000;

    explicit BotMatchPlay(BotSkill skill = {}) : skill_(skill), items_(skill) {}

    // Clicks when the time has come, if the player's seat plays in a
    // running match; call it often. True when a match runs for him.
    bool tick(GameWorld& world, int16_t serial);
    const BotSkill& skill() const { return skill_; }
    // The finds and misses it has sent, all matches together.
    int findsSent() const { return findsSent_; }
    int missesSent() const { return missesSent_; }
    const BotItemPlay& items() const { return items_; }

  private:
    // A new match for this seat: the plan starts again.
    void begin(GameWorld& world, const RoomMatch& match, int seat);
    void click(GameWorld& world, int16_t serial, const RoomMatch& match, int seat);
    int32_t nextWait(GameWorld& world) const;
    // The picture to work on, or -1 when none is left for the seat.
    int pictureFor(const RoomMatch& match, int seat);

    BotSkill skill_;
    BotItemPlay items_;
    RoomId room_ = 0;
    SteadyTime matchStart_{};
    SteadyTime nextAt_{};
    SteadyTime giveUpAt_{};
    bool willGiveUp_ = false;
    bool slow_ = false;  // the current picture is a slow one
    int picture_ = 0;
    int findsSent_ = 0;
    int missesSent_ = 0;
};

}  // namespace zembla
