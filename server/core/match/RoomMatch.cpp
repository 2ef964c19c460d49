/*
 * Keeps one room's match state and its find rules. checkFind validates a claimed find against the
 * seat, the picture, the difference and its area. applyFind then records the find in three
 * parallel masks (per seat, per team, per room), so foundMask can read whichever one the mode
 * counts. Finishing a scope, giving up and leaving all go through finish, and over and timeUp tell
 * the caller when the match can end.
 */
#include "core/match/RoomMatch.h"

namespace zembla {

uint8_t RoomMatch::foundMask(int seat, int picture) const {
    if (competitive) return room_[picture];
    // Team rows are indexed by team & 3, which keeps any team byte inside team_'s four rows.
    if (teamMatch) return team_[seats[seat].team & 3][picture];
    return own_[seat][picture];
}

int RoomMatch::roomPicture() const {
    for (int i = 0; i < pictureCount; ++i)
        if (room_[i] != kAllDifferences) return i;
    return pictureCount;
}

FindCheck RoomMatch::checkFind(int seat, int picture, int k, int x, int y) const {
    // The seat is checked before its index is used, and picture and k are range-checked before
    // they index areas and masks.
    if (!playing(seat)) return FindCheck::NotPlaying;
    if (picture < 0 || picture >= pictureCount) return FindCheck::BadPicture;
    if (k < 0 || k >= kDifferences) return FindCheck::BadDifference;
    if (competitive && picture != roomPicture()) return FindCheck::NotReached;
    if (foundMask(seat, picture) & (1u << k)) return FindCheck::AlreadyFound;
    if (!areas[picture][k].contains(x, y)) return FindCheck::Outside;
    return FindCheck::Ok;
}

bool RoomMatch::sharesScope(int seat, int other) const {
    if (!seats[other].takesPart()) return false;
    if (competitive) return true;
    if (teamMatch) return seats[other].team == seats[seat].team;
    return other == seat;
}

bool RoomMatch::scopeDone(int seat) const {
    for (int i = 0; i < pictureCount; ++i)
        if (foundMask(seat, i) != kAllDifferences) return false;
    return true;
}

FindOutcome RoomMatch::applyFind(int seat, int picture, int k, SteadyTime now) {
    MatchSeat& s = seats[seat];
    uint8_t bit = static_cast<uint8_t>(1u << k);
    // All three masks are set whatever the mode, so foundMask stays right in every mode; there is
    // no range check here, so only a find that checkFind accepted may be passed.
    own_[seat][picture] |= bit;
    team_[s.team & 3][picture] |= bit;
    room_[picture] |= bit;
    ++s.found;
    ++s.foundOn[picture];
    s.lastFind = now;
    FindOutcome out{s.found, s.foundOn[picture], foundMask(seat, picture) == kAllDifferences};
    // Only a find that clears a picture can complete the scope; then every taking-part seat
    // sharing that scope that still plays finishes as cleared, the finder included.
    if (out.pictureCleared && scopeDone(seat)) {
        for (int other = 0; other < kSeats; ++other) {
            if (!sharesScope(seat, other) || !seats[other].playing) continue;
            seats[other].clearedAll = true;
            finish(other, now, false);
        }
    }
    return out;
}

void RoomMatch::finish(int seat, SteadyTime now, bool gaveUp) {
    MatchSeat& s = seats[seat];
    // Only the first finish counts; later calls keep the earlier time and gaveUp.
    if (!s.playing) return;
    s.playing = false;
    s.gaveUp = gaveUp;
    s.finishedAt = now;
}

void RoomMatch::leave(int seat, SteadyTime now) {
    if (!seats[seat].takesPart()) return;
    finish(seat, now, true);
    // Set again because finish does nothing for a seat that already stopped playing, so a seat
    // that cleared its scope and then leaves still ends up marked as gave up.
    seats[seat].gaveUp = true;
    seats[seat].present = false;
    items.clearSeat(seat);
}

bool RoomMatch::over() const {
    for (const MatchSeat& s : seats)
        if (s.present && s.playing) return false;
    return true;
}

bool RoomMatch::timeUp(SteadyTime now) const {
    return now - start >= std::chrono::milliseconds(lengthMs);
}

int RoomMatch::seatOf(int16_t serial) const {
    for (int i = 0; i < kSeats; ++i)
        if (serial != 0 && seats[i].serial == serial) return i;
    return -1;
}

}  // namespace zembla
