// The commands of zembla-sprite. Each takes the arguments after its name and
// returns the process exit code. A new command is one function and one line in
// the table in main.cpp.
#pragma once

#include <string>
#include <vector>

namespace zembla::tool {

using Args = std::vector<std::string>;

struct SpriteCommand {
    const char* name;
    const char* usage;  // the arguments, for the help text
    int argCount;       // exactly this many arguments
    int (*run)(const Args& args);
};

int runInfo(const Args& args);      // FILE
int runFrame(const Args& args);     // FILE INDEX OUT.ppm
int runMakeDemo(const Args& args);  // OUT.spr
int runRender(const Args& args);    // FILE options -o OUT.png

}  // namespace zembla::tool
