/*
 * Drives one server-played seat through a match on each tick. It finds the player's match and
 * restarts its plan when the room or start time changes. It lets the item player act first, so a
 * hint taken this tick helps this click. Then it either gives up at a drawn moment or, once the
 * next click is due, sends a find or a miss and draws the next wait.
 */
#include "core/bots/BotMatchPlay.h"

#include <chrono>

#include "core/match/MatchCommands.h"

namespace zembla {

namespace {

using std::chrono::milliseconds;

// A point strictly inside the rectangle, or false when it has no inside.
bool pointInside(SeededRandom& random, const HitRect& r, int16_t& x, int16_t& y) {
    // A width and height of at least 2 keep the lowest bound passed, x1+1, no higher than the
    // highest, x2-1; x1=10 and x2=12 ask for between(11, 11).
    if (!r.present || r.x2 - r.x1 < 2 || r.y2 - r.y1 < 2) return false;
    x = static_cast<int16_t>(random.between(r.x1 + 1, r.x2 - 1));
    y = static_cast<int16_t>(random.between(r.y1 + 1, r.y2 - 1));
    return true;
}

}  // namespace

bool BotMatchPlay::tick(GameWorld& world, int16_t serial) {
    const OnlineUser* me = world.users.bySerial(serial);
    if (!me || me->place != Place::Room || !world.matches) return false;
    const RoomMatch* match = world.matches->find(me->roomId);
    if (!match) return false;
    int seat = match->seatOf(serial);
    // Once his room has a match the result is true, even when he has no seat in it or his seat is
    // out of play.
    if (seat < 0 || !match->playing(seat)) return true;
    if (room_ != match->room || matchStart_ != match->start) begin(world, *match, seat);
    items_.tick(world, serial, *match, seat);
    SteadyTime now = world.clock.steadyNow();
    // Giving up is checked before the click pace, so it happens at giveUpAt_ even between clicks.
    if (willGiveUp_ && now >= giveUpAt_) {
        willGiveUp_ = false;
        FinishPlay giveUp(serial);
        runCommand(giveUp, world);
        return true;
    }
    if (now < nextAt_) return true;
    click(world, serial, *match, seat);  // may end the match
    nextAt_ = now + milliseconds(nextWait(world));
    return true;
}

void BotMatchPlay::begin(GameWorld& world, const RoomMatch& match, int seat) {
    items_.begin(match, seat);
    room_ = match.room;
    matchStart_ = match.start;
    picture_ = 0;
    slow_ = world.random.chance(skill_.slowPercent, 100);
    // With findMs 2000 on a plain picture, the first click comes 3000 ms plus 1000 ms plus a draw
    // between 0 and 2000 after the start. For a 90000 ms match, giveUpAt_ is drawn between 30000
    // and 60000 ms in.
    nextAt_ = match.start + milliseconds(kRevealMs) + milliseconds(nextWait(world));
    willGiveUp_ = world.random.chance(skill_.giveUpPermille, 1000);
    giveUpAt_ =
        match.start + milliseconds(world.random.between(static_cast<int32_t>(match.lengthMs / 3),
                                                        static_cast<int32_t>(match.lengthMs * 2 / 3)));
}

// Between half and one and a half times his pace, twice that on a slow
// picture.
int32_t BotMatchPlay::nextWait(GameWorld& world) const {
    int32_t ms = skill_.findMs / 2 + world.random.between(0, skill_.findMs);
    return slow_ ? ms * 2 : ms;
}

int BotMatchPlay::pictureFor(const RoomMatch& match, int seat) {
    if (match.competitive) return match.roomPicture() < match.pictureCount ? match.roomPicture() : -1;
    for (int step = 0; step < match.pictureCount; ++step) {
        // Starts at the current picture and wraps: with 8 pictures and picture_ 6 it tries 6, 7,
        // 0, 1, ... and takes the first not fully found.
        int p = (picture_ + step) % match.pictureCount;
        if (match.foundMask(seat, p) != kAllDifferences) return p;
    }
    return -1;
}

void BotMatchPlay::click(GameWorld& world, int16_t serial, const RoomMatch& match, int seat) {
    int picture = pictureFor(match, seat);
    if (picture < 0) return;
    if (picture != picture_) {
        picture_ = picture;
        slow_ = world.random.chance(skill_.slowPercent, 100);
    }
    // takeHint runs first and always clears the hint, so a hinted click skips the miss draw and
    // goes straight to a find.
    if (!items_.takeHint() && world.random.chance(skill_.missPercent, 100)) {
        ++missesSent_;
        ReportMiss miss(serial);
        runCommand(miss, world);
        return;
    }
    uint8_t found = match.foundMask(seat, picture);
    int left[kDifferences];
    // When count stays 0, as for a fully found competitive picture, the loop below is skipped and
    // he gives up as well.
    int count = 0;
    for (int k = 0; k < kDifferences; ++k)
        if (!(found & (1u << k))) left[count++] = k;
    MsgFound f;
    f.picture = static_cast<uint8_t>(picture);
    // Starting at a random remaining difference and rotating keeps the pick random while still
    // trying each one; left {1,3,4} with first 2 tries 4, 1, 3.
    int first = count > 0 ? world.random.below(count) : 0;
    for (int i = 0; i < count; ++i) {
        int k = left[(first + i) % count];
        if (!pointInside(world.random, match.areas[picture][k], f.x, f.y)) continue;
        f.difference = static_cast<uint8_t>(k);
        ++findsSent_;
        ReportFind find(serial, f);
        runCommand(find, world);
        return;
    }
    // Only differences without an inside are left: nothing to click.
    FinishPlay giveUp(serial);
    runCommand(giveUp, world);
}

}  // namespace zembla
