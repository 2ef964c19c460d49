// The commands of zembla-wire. A command is one function in its own file and
// one line in the list below.
#pragma once

#define ZEMBLA_WIRE_COMMANDS(X)                                     \
    X(params, "params")                                             \
    X(cut, "cut < stream")                                          \
    X(decode, "decode < stream")                                    \
    X(frame, "frame --signal S --key K [--codec N] BODYHEX > wire") \
    X(compress, "compress --codec N < data > packed")               \
    X(decompress, "decompress --codec N --size U < packed > data")

namespace zembla::wire {

// Each gets the arguments after the command's name; returns the exit code.
#define ZEMBLA_WIRE_DECLARE(name, usage) int name##Command(int argc, char** argv);
ZEMBLA_WIRE_COMMANDS(ZEMBLA_WIRE_DECLARE)
#undef ZEMBLA_WIRE_DECLARE

}  // namespace zembla::wire
