// Commands of the game logic are checked, then applied. check() changes
// nothing and answers whether the command may run and, if not, the refusal
// reason as the wire carries it; apply() changes the state and writes what it
// sends to the outbox; refuse() sends the refusal, if the wire has one.
// runCommand() does the three in order, so a recorded list of commands
// replays into the same state and the same messages.
#pragma once

#include <cstdint>

namespace zembla {

struct GameWorld;

struct CommandResult {
    bool ok = true;
    int32_t reason = 0;  // the refusal code sent, when not ok

    static CommandResult accepted() { return {true, 0}; }
    static CommandResult refused(int32_t reason) { return {false, reason}; }
};

template <class Command>
CommandResult runCommand(Command& command, GameWorld& world) {
    CommandResult result = command.check(world);
    if (result.ok)
        command.apply(world);
    else
        command.refuse(world, result);
    return result;
}

}  // namespace zembla
