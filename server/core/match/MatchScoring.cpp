/*
 * Turns a finished RoomMatch and each seat's record from before the match into the result table
 * and the updated records. It first totals finds per team (team matches only) and counts the seats
 * that left. For each seat still present, it then ranks the seat against the other present seats
 * and, in a team match, its team against the other teams. From these it derives win or loss, the
 * point change, the streak bonus and the table entry. Every comparison goes through better: more
 * finds, or as many reached earlier.
 */
#include "core/match/MatchScoring.h"

#include <algorithm>
#include <limits>

namespace zembla {

namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

// More finds, or as many reached earlier.
bool better(int foundA, SteadyTime lastA, int foundB, SteadyTime lastB) {
    // The foundA > 0 condition makes two seats with no finds never better than each other, so they
    // share a rank. Example: 3 finds by 40 s beats 3 finds by 55 s.
    return foundA > foundB || (foundA == foundB && foundA > 0 && lastA < lastB);
}

struct TeamTally {
    bool playing = false;
    int found = 0;
    SteadyTime last{};
};

int32_t addPoints(int32_t points, int64_t change) {
    // The sum is taken in 64 bits and clamped to 0..INT32_MAX, so neither overflow nor a negative
    // total reaches the record.
    int64_t after = std::clamp<int64_t>(int64_t{points} + change, 0, std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(after);
}

}  // namespace

MatchOutcome MatchScoring::score(const RoomMatch& m, const PlayerRecord (&before)[kSeats], SteadyTime end) {
    MatchOutcome out;
    TeamTally teams[4];
    for (const MatchSeat& s : m.seats) {
        if (!s.takesPart() || !m.teamMatch) continue;
        // The team index is masked into 0..3 so it stays inside the tally array.
        TeamTally& t = teams[s.team & 3];
        t.playing = true;
        t.found += s.found;
        // A team's time is that of its latest find.
        if (s.found > 0) t.last = std::max(t.last, s.lastFind);
    }
    int departed = 0;
    // Seats that took part but left count as ranked below every present seat, which is why below
    // starts from this count.
    for (const MatchSeat& s : m.seats) departed += s.takesPart() && !s.present;

    // The end is capped at the match length. Example: lengthMs 180000 ended at 183.4 s reports 180
    // seconds.
    SteadyTime endAt = std::min(end, m.start + milliseconds(m.lengthMs));
    out.table.teamMatch = m.teamMatch ? 1 : 0;
    out.table.seconds = static_cast<int32_t>(duration_cast<milliseconds>(endAt - m.start).count() / 1000);

    for (int i = 0; i < kSeats; ++i) {
        const MatchSeat& s = m.seats[i];
        if (!s.takesPart() || !s.present) continue;
        // rank counts the present seats strictly better, so tied seats share a rank.
        int rank = 0, below = departed;
        for (const MatchSeat& o : m.seats) {
            if (&o == &s || !o.takesPart() || !o.present) continue;
            if (better(o.found, o.lastFind, s.found, s.lastFind)) ++rank;
            if (better(s.found, s.lastFind, o.found, o.lastFind)) ++below;
        }
        int teamRank = 0, teamsBelow = 0;
        const TeamTally& mine = teams[s.team & 3];
        for (int t = 1; t <= 3 && m.teamMatch; ++t) {
            if (t == s.team || !teams[t].playing) continue;
            if (better(teams[t].found, teams[t].last, mine.found, mine.last)) ++teamRank;
            if (better(mine.found, mine.last, teams[t].found, teams[t].last)) ++teamsBelow;
        }
        // A win needs the top rank and at least one find. Tied leaders can all win.
        bool win = m.teamMatch ? teamRank == 0 && mine.found > 0 : rank == 0 && s.found > 0;

        PlayerRecord rec = before[i];
        // Example: an individual seat with 4 finds, 2 present seats below it and 1 departed gets 4
        // + 3 × 3 = 13, or 26 with plus points.
        int64_t change = s.found + (m.teamMatch ? kPerTeamBelow * teamsBelow : kPerSeatBelow * below);
        int64_t bonus = 0;
        if (win) {
            if (rec.plusPoints) change *= 2;
            ++rec.wins;
            ++rec.streak;
            // The bonus uses the streak after this win and is added after the doubling. Example: a
            // streak reaching 5 adds 10 points.
            if (rec.streak % kStreakEvery == 0) bonus = 2 * int64_t{rec.streak};
        } else {
            ++rec.losses;
            rec.streak = 0;
        }
        rec.points = addPoints(before[i].points, change + bonus);

        ResultEntry& e = out.table.entries[i];
        e.userId = s.userId;
        e.nickname.set(s.nickname.text().view());
        e.rank = static_cast<uint8_t>(rank);
        e.teamRank = static_cast<uint8_t>(m.teamMatch ? teamRank : rank);
        e.team = s.team;
        // Mark 2 for a streak of 10 or more, 1 for 3 to 9, otherwise 0.
        e.streakMark = rec.streak >= 10 ? 2 : rec.streak >= 3 ? 1 : 0;
        e.found = s.found;
        // Only a seat that cleared everything gets the seconds remaining. Example: 7 finds with 42
        // s left gives a score of 742.
        int64_t left =
            s.clearedAll
                ? duration_cast<milliseconds>(m.start + milliseconds(m.lengthMs) - s.finishedAt).count() /
                      1000
                : 0;
        e.score = static_cast<int32_t>(100 * int64_t{s.found} + std::max<int64_t>(left, 0));
        e.pointsBefore = before[i].points;
        e.pointChange = rec.points - before[i].points;
        // Because change is never negative, this is the change without the streak bonus, or less
        // when the clamp cut the total.
        e.resultValue = static_cast<int32_t>(std::min<int64_t>(e.pointChange, change));
        e.recordA = rec.wins;
        e.recordB = rec.losses;
        e.consecutiveWins = rec.streak;
        out.scored[i] = true;
        out.after[i] = rec;
    }
    return out;
}

PlayerRecord MatchScoring::departure(const PlayerRecord& before) {
    PlayerRecord rec = before;
    ++rec.losses;
    rec.streak = 0;
    rec.points = addPoints(before.points, -kLeavePenalty);
    return rec;
}

}  // namespace zembla
