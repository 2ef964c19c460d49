// zembla-wire frame: the scrambled wire bytes of one message, its body given
// in hex; with --codec N the body is compressed first (u32 U, then the codec's
// bytes) and the header says compression N x 10.
#include <cstring>
#include <vector>

#include "Commands.h"
#include "WireIo.h"
#include "net/CodecPool.h"
#include "net/MessageWriter.h"
#include "net/Scrambler.h"

namespace zembla::wire {

namespace {

// The body is a 4-byte plain length in host byte order, followed by the codec's output, trimmed to
// the n bytes produced. A successful result always holds at least those 4 bytes, so the caller can
// treat an empty vector as failure.
std::vector<uint8_t> compressedBody(int codecNumber, const std::vector<uint8_t>& plain) {
    std::unique_ptr<Codec> codec = CodecPool::create(codecNumber);
    std::vector<uint8_t> body(4 + static_cast<size_t>(codec->compressBound(static_cast<int>(plain.size()))));
    uint32_t announced = static_cast<uint32_t>(plain.size());
    std::memcpy(body.data(), &announced, sizeof announced);
    int n = codec->compress(plain.data(), static_cast<int>(plain.size()), body.data() + 4,
                            static_cast<int>(body.size() - 4));
    if (n < 0) {
        return {};
    }
    body.resize(4 + static_cast<size_t>(n));
    return body;
}

}  // namespace

// Signal must be -32768..32767 and key 0..65535, with at most one positional argument. A missing
// BODYHEX gives an empty body.
int frameCommand(int argc, char** argv) {
    std::optional<long long> signal = option(argc, argv, "--signal");
    std::optional<long long> key = option(argc, argv, "--key");
    std::optional<long long> codec = option(argc, argv, "--codec");
    std::vector<std::string> rest = positional(argc, argv);
    if (!signal || *signal < -32768 || *signal > 32767 || !key || *key < 0 || *key > 65535 ||
        rest.size() > 1) {
        return fail("frame --signal S (-32768..32767) --key K (0..65535) [--codec N] BODYHEX");
    }
    std::optional<std::vector<uint8_t>> body = fromHex(rest.empty() ? std::string() : rest[0]);
    if (!body) {
        return fail("the body is not hex");
    }
    uint8_t compression = 0;
    if (codec) {
        if (!CodecPool::isCodec(static_cast<int>(*codec))) {
            return fail("--codec is 1..4");
        }
        body = compressedBody(static_cast<int>(*codec), *body);
        if (body->empty()) {
            return fail("compressing failed");
        }
        // The header records the codec times ten, so codec 3 is written as 30.
        compression = static_cast<uint8_t>(*codec * 10);
    }
    MessageWriter writer;
    // append is skipped for an empty body, so a message with only a header can still be built.
    if (!writer.start(static_cast<int16_t>(*signal)) ||
        (!body->empty() && !writer.append(body->data(), static_cast<int>(body->size())))) {
        return fail("the message could not be built");
    }
    // The header is patched in a copy of the built bytes: compression and keyIndex are set and the
    // header is copied back. Scrambling must come last, after both fields are in place.
    std::vector<uint8_t> wire(writer.data(), writer.data() + writer.length());
    MessageHeader header;
    std::memcpy(&header, wire.data(), sizeof header);
    header.compression = compression;
    header.keyIndex = static_cast<uint16_t>(*key);
    std::memcpy(wire.data(), &header, sizeof header);
    Scrambler::scramble(wire.data(), wire.size());
    return writeAll(1, wire.data(), wire.size()) ? 0 : fail("writing failed");
}

}  // namespace zembla::wire
