/*
 * Turns the room's time option into a match length and into the values stored for each item effect
 * flag, using one row of a four-row table.
 */
#include "model/match/MatchLength.h"

#include <initializer_list>

namespace zembla {

namespace {

struct Row {
    uint32_t matchMs;
    int32_t common;   // flags 0, 1, 2 and 4
    int32_t stars;    // flag 6
    int32_t guarded;  // flags 3 and 5
};

constexpr Row kRows[] = {
    {180000, 100, 150, 200},
    {300000, 150, 200, 300},
    {420000, 200, 300, 400},
    {600000, 200, 300, 400},
};

}  // namespace

MatchLength MatchLength::forTimeOption(int timeOption) {
    // For example, option 1 gives 300000 ms, 150 for flags 0, 1, 2 and 4, 200 for flag 6, and 300
    // for flags 3 and 5. An option outside 0..3 uses row 2.
    const Row& row = (timeOption >= 0 && timeOption <= 3) ? kRows[timeOption] : kRows[2];
    MatchLength m;
    m.matchMs = row.matchMs;
    for (int flag : {0, 1, 2, 4}) m.effectValues[flag] = row.common;
    m.effectValues[6] = row.stars;
    m.effectValues[3] = m.effectValues[5] = row.guarded;
    return m;
}

}  // namespace zembla
