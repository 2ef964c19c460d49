// zembla-wire as a program: frame -> cut round trips, codec round trips, and
// the parameter dump against the shared table.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "WireTestSupport.h"
#include "net/ScrambleTable.h"

using namespace zembla;

namespace {

// status holds pclose's wait status, or -1 when popen failed. out is everything the program wrote
// to stdout.
struct WireRun {
    int status;
    std::string out;
};

// Runs `zembla-wire <args>` through the shell with stdin from `inputFile`.
WireRun wire(const std::string& args, const std::string& inputFile = "/dev/null") {
    // The binary and the input path are single-quoted, but args are spliced in raw, so the shell
    // splits them. A literal '' therefore becomes one empty argument.
    std::string command = std::string("'") + ZEMBLA_WIRE_BINARY + "' " + args + " < '" + inputFile + "'";
    FILE* pipe = popen(command.c_str(), "r");
    WireRun run{-1, {}};
    if (pipe == nullptr) return run;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) run.out.append(chunk, n);
    run.status = pclose(pipe);
    return run;
}

// mkstemp creates a unique file and the descriptor is closed at once, so only the path is kept.
// The destructor removes the file.
class TempFile {
  public:
    TempFile() {
        char name[] = "/tmp/zembla-wire-test-XXXXXX";
        int fd = mkstemp(name);
        if (fd >= 0) close(fd);
        path_ = name;
    }
    ~TempFile() { std::remove(path_.c_str()); }
    const std::string& path() const { return path_; }
    // The file is opened with ofstream's default truncation, so each write replaces the whole
    // content and one file can be reused between runs.
    void write(const std::string& bytes) const { std::ofstream(path_, std::ios::binary) << bytes; }

  private:
    std::string path_;
};

// Two lowercase digits per byte, high nibble first, so 0x0a becomes "0a".
std::string hexOf(const std::vector<uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 0xF];
    }
    return text;
}

}  // namespace

// Six frames are joined after text with no tag, then cut from one file. Frames with a codec are
// only matched up to "length=", since the compressed length varies, and their printed body must
// equal the original hex.
TEST(ZemblaWire, FramedMessagesAreCutBackFromOneStream) {
    std::string body = hexOf(test::textLikeBytes(700, 3));
    struct Frame {
        std::string args;
        std::string expected;
    };
    const Frame frames[] = {
        {"--signal 1525 --key 1 0a0b0c", "signal=1525 state=1 length=19 body=0a0b0c"},
        {"--signal 31000 --key 65535 ''", "signal=31000 state=1 length=16 body="},
        {"--signal 7 --key 300 --codec 1 " + body, "signal=7 state=1 length="},
        {"--signal 8 --key 301 --codec 2 " + body, "signal=8 state=1 length="},
        {"--signal 9 --key 302 --codec 3 " + body, "signal=9 state=1 length="},
        {"--signal 10 --key 303 --codec 4 " + body, "signal=10 state=1 length="},
    };
    std::string stream = "garbage before the first tag";
    for (const Frame& frame : frames) {
        WireRun run = wire("frame " + frame.args);
        ASSERT_EQ(run.status, 0) << frame.args;
        stream += run.out;
    }
    TempFile input;
    input.write(stream);
    WireRun cut = wire("cut", input.path());
    ASSERT_EQ(cut.status, 0);
    std::vector<std::string> lines;
    size_t start = 0;
    // Splits on newlines; any text after the last newline is not counted as a line.
    for (size_t end; (end = cut.out.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(cut.out.substr(start, end - start));
    }
    ASSERT_EQ(lines.size(), std::size(frames));
    for (size_t i = 0; i < lines.size(); ++i) {
        // rfind(prefix, 0) == 0 is a starts-with check.
        EXPECT_EQ(lines[i].rfind(frames[i].expected, 0), 0u) << lines[i];
        if (i >= 2) {
            EXPECT_EQ(lines[i].substr(lines[i].find("body=") + 5), body) << i;
        }
    }
}

TEST(ZemblaWire, CutReportsDroppedAndDeadStreams) {
    WireRun frame = wire("frame --signal 5 --key 2 00112233");
    ASSERT_EQ(frame.status, 0);
    std::string tampered = frame.out;
    // Flipping a bit in byte 18, which falls inside the 4-byte body after the 16-byte header,
    // makes cut report the message as dropped by its check.
    tampered[18] ^= 0x40;
    TempFile input;
    input.write(tampered);
    EXPECT_EQ(wire("cut", input.path()).out, "signal=5 dropped=check\n");

    std::string oversize = frame.out;
    oversize[7] = 0x7F;  // body length far beyond the receive buffer
    input.write(oversize);
    // An impossible length ends the stream: cut exits with a failure status after printing
    // dead=oversize.
    WireRun dead = wire("cut", input.path());
    EXPECT_NE(dead.status, 0);
    EXPECT_EQ(dead.out, "dead=oversize\n");
}

// Each codec must shrink the text-like data and give it back exactly when told the true size.
// Asking for one byte fewer must fail, and codec 5 is refused.
TEST(ZemblaWire, CompressThenDecompressPerCodec) {
    std::vector<uint8_t> data = test::textLikeBytes(50000, 9);
    TempFile plain, packed;
    plain.write(std::string(data.begin(), data.end()));
    for (int codec = 1; codec <= 4; ++codec) {
        WireRun compressed = wire("compress --codec " + std::to_string(codec), plain.path());
        ASSERT_EQ(compressed.status, 0) << codec;
        EXPECT_LT(compressed.out.size(), data.size()) << codec;
        packed.write(compressed.out);
        WireRun back = wire("decompress --codec " + std::to_string(codec) + " --size 50000", packed.path());
        ASSERT_EQ(back.status, 0) << codec;
        EXPECT_EQ(back.out, std::string(data.begin(), data.end())) << codec;
        EXPECT_NE(wire("decompress --codec " + std::to_string(codec) + " --size 49999", packed.path()).status,
                  0)
            << codec;
    }
    EXPECT_NE(wire("compress --codec 5", plain.path()).status, 0);
}

TEST(ZemblaWire, ParamsPrintTheSharedTable) {
    WireRun run = wire("params");
    ASSERT_EQ(run.status, 0);
    // The output must begin with the table joined by commas, then offSeed, and elsewhere contain
    // tagLong as the last field.
    std::string table = "{\"table\":[";
    for (size_t i = 0; i < scramble::kTable.size(); ++i) {
        table += (i ? "," : "") + std::to_string(scramble::kTable[i]);
    }
    EXPECT_EQ(run.out.rfind(table + "],\"offSeed\":" + std::to_string(scramble::kOffSeed) + ",", 0), 0u);
    EXPECT_NE(run.out.find("\"tagLong\":" + std::to_string(scramble::kTagLong) + "}"), std::string::npos);
}
