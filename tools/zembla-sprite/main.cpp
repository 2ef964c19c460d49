// zembla-sprite: a look into sprite files for people who make them.
#include <cstdio>
#include <cstring>

#include "SpriteCommand.h"

namespace {

using zembla::tool::SpriteCommand;

// An argCount of -1 marks a variable argument list, here only for render. main then only checks
// that at least one argument follows the name, and runRender checks the rest.
const SpriteCommand kCommands[] = {
    {"info", "FILE", 1, zembla::tool::runInfo},
    {"frame", "FILE INDEX OUT.ppm", 3, zembla::tool::runFrame},
    {"make-demo", "OUT.spr", 1, zembla::tool::runMakeDemo},
    {"render",
     "FILE (--frame N [--flags F] [--level L] | --anim N --time T | --scene N --time T) [--size WxH] [--at "
     "X,Y] "
     "-o OUT.png",
     -1, zembla::tool::runRender},
};

int usage() {
    std::fprintf(stderr, "usage:\n");
    for (const SpriteCommand& c : kCommands) std::fprintf(stderr, "  zembla-sprite %s %s\n", c.name, c.usage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    for (const SpriteCommand& c : kCommands) {
        if (std::strcmp(argv[1], c.name) != 0) continue;
        // A fixed count must match exactly. For example, "info a b" has 2 arguments against 1, so
        // it prints usage and exits with 2.
        if (c.argCount >= 0 ? argc - 2 != c.argCount : argc - 2 < 1) return usage();
        return c.run(zembla::tool::Args(argv + 2, argv + argc));
    }
    // An unknown command name also ends in the usage text and exit code 2.
    return usage();
}
