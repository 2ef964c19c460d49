/*
 * Runs a fixed pool of flights, 20 places per seat in one array, so seat s owns indices s*20 to
 * s*20+19. launch fills a free place of the sender, and advance moves each moving flight once per
 * tick, collecting the arrivals into a list it reuses. retire frees an arrived flight once its hit
 * animation has played, and only then can launch reuse the place.
 */
#include "model/match/ItemFlights.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zembla {

int ItemFlights::speedFor(Point from, Point to) {
    // E.g. from (0, 0) to (300, 100): d = (300 + 100) / 2 = 200, which is below 250, so the speed
    // is 33.
    const int d = (std::abs(to.x - from.x) + std::abs(to.y - from.y)) / 2;
    return d < 140 ? 18 : d < 250 ? 33 : 42;
}

int ItemFlights::launch(int kind, int source, int target, Point from, Point to, int holdTicks) {
    if (!ItemRules::isItemKind(kind) || source < 0 || source >= kSeats || target < 0 || target >= kSeats)
        return -1;
    for (int i = source * kPerSeat; i < (source + 1) * kPerSeat; ++i) {
        ItemFlight& f = flights_[i];
        if (f.active) continue;
        // The place is reset whole, so covered, hitStartMs and holdTicks left by an earlier flight
        // start again from zero.
        f = ItemFlight{};
        f.active = f.moving = true;
        f.kind = kind;
        f.source = source;
        f.target = target;
        f.start = f.position = from;
        f.end = to;
        const float dx = float(to.x - from.x), dy = float(to.y - from.y);
        f.distance = std::sqrt(dx * dx + dy * dy);
        f.speed = speedFor(from, to);
        f.holdTicks = holdTicks > 0 ? holdTicks : 0;
        return i;
    }
    return -1;
}

const ItemFlights::Arrivals& ItemFlights::advance(uint32_t nowMs) {
    arrivals_.count = 0;
    for (ItemFlight& f : flights_) {
        if (!f.active || !f.moving) continue;
        if (f.holdTicks > 0) {
            --f.holdTicks;
            continue;
        }
        // E.g. distance 200 and speed 18: the first step is 9, the steps grow as covered nears
        // 100, and from there on each is 36.
        const float half = f.distance / 2;
        // Before half way the step grows with the part covered, from half the
        // speed to twice the speed; after it, twice the speed.
        const float step = f.covered < half && half > 0 ? float(f.speed) * (0.5f + 1.5f * f.covered / half)
                                                        : 2.0f * float(f.speed);
        // Clamped, so the last step lands exactly on the end.
        f.covered = std::min(f.distance, f.covered + step);
        if (f.covered >= f.distance) {
            f.position = f.end;
            f.moving = false;
            f.hitStartMs = nowMs;
            // Each flight arrives at most once per call and there are kCapacity flights, so count
            // stays within the array.
            arrivals_.items[size_t(arrivals_.count++)] = {f.kind, f.source, f.target};
            continue;
        }
        const float t = f.covered / f.distance;
        // The position is interpolated along the straight line by the part covered and rounded to
        // whole pixels.
        f.position = {f.start.x + int(std::lround(float(f.end.x - f.start.x) * t)),
                      f.start.y + int(std::lround(float(f.end.y - f.start.y) * t))};
    }
    return arrivals_;
}

void ItemFlights::retire(uint32_t nowMs, uint32_t hitMs) {
    // The unsigned difference measures elapsed time even across a wrap of the millisecond clock.
    for (ItemFlight& f : flights_)
        if (f.active && !f.moving && nowMs - f.hitStartMs >= hitMs) f.active = false;
}

void ItemFlights::clear() {
    flights_.fill(ItemFlight{});
    arrivals_.count = 0;
}

int ItemFlights::activeCount() const {
    return int(std::count_if(flights_.begin(), flights_.end(), [](const ItemFlight& f) { return f.active; }));
}

int ItemFlights::inAirFrom(int source) const {
    if (source < 0 || source >= kSeats) return 0;
    int n = 0;
    for (int i = source * kPerSeat; i < (source + 1) * kPerSeat; ++i) n += flights_[size_t(i)].active ? 1 : 0;
    return n;
}

}  // namespace zembla
