// zembla-wire params: the scramble table and its parameters as one JSON object.
#include <cstdio>

#include "Commands.h"
#include "net/ScrambleTable.h"

namespace zembla::wire {

// The table values come first as a comma-separated JSON array, with no comma before the first. The
// named constants then follow as fields of the same object, all on one line. The command always
// exits with 0.
int paramsCommand(int, char**) {
    using namespace scramble;
    std::printf("{\"table\":[");
    for (size_t i = 0; i < kTable.size(); ++i) {
        std::printf("%s%d", i == 0 ? "" : ",", kTable[i]);
    }
    std::printf("],\"offSeed\":%d,\"offAdd\":%d,\"offXor\":%d,\"offSum\":%d,", kOffSeed, kOffAdd, kOffXor,
                kOffSum);
    std::printf("\"offHigh1\":%d,\"offHigh2\":%d,\"offHigh3\":%d,\"offTag\":%d,", kOffHigh1, kOffHigh2,
                kOffHigh3, kOffTag);
    std::printf("\"maskSeed\":%d,\"maskByte\":%d,\"maskTag\":%u,\"tagShort\":%u,\"tagLong\":%u}\n", kMaskSeed,
                kMaskByte, kMaskTag, kTagShort, kTagLong);
    return 0;
}

}  // namespace zembla::wire
