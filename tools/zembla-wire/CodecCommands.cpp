// zembla-wire compress / decompress: one codec on stdin to stdout. For codec 3
// the output of compress is the whole block with its 32-byte header.
#include <limits>
#include <vector>

#include "Commands.h"
#include "WireIo.h"
#include "net/CodecPool.h"

namespace zembla::wire {

namespace {

// Returns null if --codec is missing, is not a well-formed integer, or is rejected by
// CodecPool::isCodec. Callers treat null as a usage error.
std::unique_ptr<Codec> codecFrom(int argc, char** argv) {
    std::optional<long long> number = option(argc, argv, "--codec");
    if (!number || !CodecPool::isCodec(static_cast<int>(*number))) {
        return nullptr;
    }
    return CodecPool::create(static_cast<int>(*number));
}

}  // namespace

int compressCommand(int argc, char** argv) {
    std::unique_ptr<Codec> codec = codecFrom(argc, argv);
    if (!codec) {
        return fail("compress --codec N (1..4)");
    }
    std::vector<uint8_t> input = readAll(0);
    // The input length must fit in an int, and well inside that range, before it is passed as int
    // to compressBound and compress.
    if (input.size() > static_cast<size_t>(std::numeric_limits<int>::max() / 2)) {
        return fail("the input is too large");
    }
    // The output buffer is sized by compressBound. Only the n bytes that compress reports are
    // written, so any unused tail of the buffer never reaches stdout.
    std::vector<uint8_t> output(static_cast<size_t>(codec->compressBound(static_cast<int>(input.size()))));
    int n = codec->compress(input.data(), static_cast<int>(input.size()), output.data(),
                            static_cast<int>(output.size()));
    if (n < 0) {
        return fail("compressing failed");
    }
    return writeAll(1, output.data(), static_cast<size_t>(n)) ? 0 : fail("writing failed");
}

// --size U sets the exact size of the output buffer and must be 0 through INT_MAX. decompress may
// return fewer bytes, and only those n bytes are written. Any failure exits with 1.
int decompressCommand(int argc, char** argv) {
    std::unique_ptr<Codec> codec = codecFrom(argc, argv);
    std::optional<long long> size = option(argc, argv, "--size");
    if (!codec || !size || *size < 0 || *size > std::numeric_limits<int>::max()) {
        return fail("decompress --codec N (1..4) --size U");
    }
    std::vector<uint8_t> input = readAll(0);
    if (input.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        return fail("the input is too large");
    }
    std::vector<uint8_t> output(static_cast<size_t>(*size));
    int n = codec->decompress(input.data(), static_cast<int>(input.size()), output.data(),
                              static_cast<int>(output.size()));
    if (n < 0) {
        return fail("decompressing failed");
    }
    return writeAll(1, output.data(), static_cast<size_t>(n)) ? 0 : fail("writing failed");
}

}  // namespace zembla::wire
