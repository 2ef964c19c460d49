// The items in the air: up to 20 flights from each of the six seats, each
// from its sender's seat box to its target's along a straight line. A flight
// speeds up until half the way is behind it, then covers 2 x its speed per
// 25 ms tick; on arrival its hit animation plays at the target box, and an
// item that reaches the local seat (table index 0) is applied there.
#pragma once

#include <array>
#include <cstdint>

#include "gfx/Geometry.h"
#include "model/match/ItemRules.h"

namespace zembla {

struct ItemFlight {
    bool active = false;
    bool moving = false;
    int kind = 0;
    int source = 0;  // table indices: 0 is the local seat
    int target = 0;
    Point start, end, position;
    float covered = 0, distance = 0;
    int speed = 0;
    int holdTicks = 0;        // ticks it waits before it moves
    uint32_t hitStartMs = 0;  // the hit animation, once it has arrived
};

// An item that reached its target on this tick.
struct ItemArrival {
    int kind = 0;
    int source = 0;
    int target = 0;
};

class ItemFlights {
  public:
    static constexpr int kSeats = 6;
    static constexpr int kPerSeat = ItemRules::kFlightsPerSeat;
    static constexpr int kCapacity = kSeats * kPerSeat;

    struct Arrivals {
        std::array<ItemArrival, kCapacity> items{};
        int count = 0;
    };

    // 42 pixels per tick; 33 when (|dx| + |dy|) / 2 is below 250, 18 when below 140.
    static int speedFor(Point from, Point to);

    // Starts a flight in the sender's first free place; -1 (nothing starts)
    // for a kind outside 1..15, a seat outside 0..5 or a sender with 20 in the air.
    int launch(int kind, int source, int target, Point from, Point to, int holdTicks = 0);
    // One 25 ms tick: moves the flights and returns those that arrived.
    const Arrivals& advance(uint32_t nowMs);
    // Frees the flights whose hit animation (hitMs long) has played.
    void retire(uint32_t nowMs, uint32_t hitMs);
    void clear();

    const std::array<ItemFlight, kCapacity>& all() const { return flights_; }
    int activeCount() const;
    int inAirFrom(int source) const;

  private:
    std::array<ItemFlight, kCapacity> flights_{};
    Arrivals arrivals_;
};

}  // namespace zembla
