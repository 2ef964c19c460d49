// `zembla-wire decode` as a program: a scrambled stream in, one JSON line per
// message out, with drops named and cookies never printed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MessageSupport.h"
#include "net/Scrambler.h"
#include "protocol/MessageCatalogue.h"

namespace zembla {
namespace {

// The message as it travels: built, then scrambled under `key`.
template <class M>
std::string onTheWire(const M& m, uint16_t key) {
    MessageWriter w;
    EXPECT_TRUE(buildMessage(m, w));
    std::vector<uint8_t> bytes(w.data(), w.data() + w.length());
    // Scrambler::scramble is given only the bytes, so the key has to reach it through the header's
    // keyIndex bytes, which are written here after building and before scrambling.
    std::memcpy(bytes.data() + offsetof(MessageHeader, keyIndex), &key, sizeof key);
    EXPECT_TRUE(Scrambler::scramble(bytes.data(), bytes.size()));
    return std::string(bytes.begin(), bytes.end());
}

std::string decode(const std::string& stream) {
    // mkstemp replaces the XXXXXX in place and creates the file. The descriptor is closed at once,
    // and the stream is written by name through ofstream before the tool is started.
    char path[] = "/tmp/zembla-decode-test-XXXXXX";
    int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    close(fd);
    std::ofstream(path, std::ios::binary) << stream;
    // The binary and the path are each wrapped in single quotes so the shell takes each as one
    // word. The stream reaches the tool on its standard input.
    std::string command = std::string("'") + ZEMBLA_WIRE_BINARY + "' decode < '" + path + "'";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[4096];
        size_t n;
        while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, n);
        // A zero exit status is expected even though this stream holds messages that the tool
        // drops.
        EXPECT_EQ(pclose(pipe), 0);
    }
    std::remove(path);
    return out;
}

TEST(DecodeCli, EveryMessageOfAStreamBecomesOneJsonLine) {
    MsgChat chat;
    chat.senderId.set("tester01");
    chat.text.set("하급탐정");
    MsgLogin login;
    static const uint8_t auth[] = "TOPSECRETCOOKIE";
    login.setCookies({auth, 15}, {}, {});
    // Flipping one bit in the last scrambled byte of a hello leaves the signal readable, but the
    // message must then fail its check.
    std::string tampered = onTheWire(MsgHello{}, 9);
    tampered[tampered.size() - 1] ^= 0x40;

    std::string stream = onTheWire(chat, 3) + onTheWire(login, 4) + tampered;
    // The list is started and appended by hand, bypassing buildMessage, so that a body announcing
    // one group and no channels, with no group bytes after the counts, can be put on the wire.
    std::vector<uint8_t> badList = {1, 0, 0, 0, 0, 0, 0, 0};  // one group announced, none sent
    MessageWriter w;
    ASSERT_TRUE(w.start(MsgChannelList::kSignal));
    w.append(badList.data(), static_cast<int>(badList.size()));
    std::vector<uint8_t> raw(w.data(), w.data() + w.length());
    ASSERT_TRUE(Scrambler::scramble(raw.data(), raw.size()));
    stream += std::string(raw.begin(), raw.end());

    std::istringstream lines(decode(stream));
    std::string line;
    std::vector<std::string> got;
    while (std::getline(lines, line)) got.push_back(line);
    // There is one line per message, dropped or not: the chat, the login, the tampered hello and
    // the bad list, in stream order.
    ASSERT_EQ(got.size(), 4u);
    // Length 30 is the body: a 20-byte sender id, a 2-byte text length and 8 CP949 bytes for four
    // Korean characters.
    EXPECT_EQ(got[0],
              "{\"signal\":160,\"name\":\"MSG_CHAT\",\"direction\":\"both\",\"length\":30,"
              "\"fields\":{\"senderId\":\"tester01\",\"text\":\"하급탐정\"}}");
    EXPECT_NE(got[1].find("\"name\":\"MSG_LOGIN\""), std::string::npos);
    EXPECT_NE(got[1].find("\"authCookie\":{\"length\":15}"), std::string::npos);
    EXPECT_EQ(got[1].find("TOPSECRET"), std::string::npos);
    // A message that fails its check is reported only by its signal and the drop reason, with no
    // name or length.
    EXPECT_EQ(got[2], "{\"signal\":10,\"drop\":\"check\"}");
    EXPECT_EQ(got[3],
              "{\"signal\":135,\"name\":\"MSG_CHANNEL_LIST\",\"direction\":\"S->C\",\"length\":8,"
              "\"drop\":\"body does not fit\"}");
}

}  // namespace
}  // namespace zembla
