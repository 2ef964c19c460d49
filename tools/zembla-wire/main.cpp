// zembla-wire: the wire format from the command line.
#include <cstdio>
#include <cstring>

#include "Commands.h"

namespace {

struct Command {
    const char* name;
    int (*run)(int argc, char** argv);
    const char* usage;
};

// Each ZEMBLA_WIRE_ENTRY use builds one table row from the stringized command name, its
// nameCommand handler and its usage text.
#define ZEMBLA_WIRE_ENTRY(name, usage) {#name, zembla::wire::name##Command, usage},
constexpr Command kCommands[] = {ZEMBLA_WIRE_COMMANDS(ZEMBLA_WIRE_ENTRY)};
#undef ZEMBLA_WIRE_ENTRY

int usage() {
    std::fprintf(stderr, "usage:\n");
    for (const Command& command : kCommands) {
        std::fprintf(stderr, "  zembla-wire %s\n", command.usage);
    }
    // main returns this 2 as the exit status for a missing or unknown command.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return usage();
    }
    for (const Command& command : kCommands) {
        if (std::strcmp(argv[1], command.name) == 0) {
            // Handlers see only the arguments after the command name: "zembla-wire x a b" passes
            // argc 2 and argv {a, b}.
            return command.run(argc - 2, argv + 2);
        }
    }
    return usage();
}
