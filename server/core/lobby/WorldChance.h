// The chances the server's own users (residents and bots) take, drawn from the
// world's one seeded random source so that a seed replays them.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "core/GameWorld.h"

namespace zembla::chance {

// A wait of lowMs to highMs.
inline std::chrono::milliseconds between(GameWorld& world, int lowMs, int highMs) {
    return std::chrono::milliseconds(world.random.between(lowMs, highMs));
}

// One entry of a table (a phrase list, a set of options).
template <class Table>
auto pick(GameWorld& world, const Table& table) {
    return table[static_cast<size_t>(world.random.below(static_cast<int32_t>(table.size())))];
}

}  // namespace zembla::chance
