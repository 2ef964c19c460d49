#include "protocol/Cp949.h"

#include <gtest/gtest.h>

#include <string>

#include "ByteBuilder.h"
#include "protocol/WireText.h"

namespace zembla {
namespace {

using test::kHageupCp949;
using test::kMyeongCp949;

std::string toUtf8(std::string_view cp949) {
    char out[256];
    size_t n = Cp949::toUtf8(reinterpret_cast<const uint8_t*>(cp949.data()), cp949.size(), out, sizeof out);
    return std::string(out, n);
}

std::string fromUtf8(std::string_view utf8, size_t cap = 256) {
    uint8_t out[256];
    size_t n = Cp949::fromUtf8(utf8, out, cap);
    return std::string(reinterpret_cast<char*>(out), n);
}

TEST(Cp949, KoreanRoundTripsThroughTheWireForm) {
    EXPECT_EQ(fromUtf8("하급탐정"), kHageupCp949);
    EXPECT_EQ(toUtf8(kHageupCp949), "하급탐정");
    EXPECT_EQ(toUtf8(fromUtf8("[서버 알림] abc 명탐정")), "[서버 알림] abc 명탐정");
}

TEST(Cp949, InvalidBytesBecomeQuestionMarksAndKeepTheRest) {
    // 0x80 and 0xFF are never valid; a lead byte followed by a bad trail byte
    // loses only itself.
    EXPECT_EQ(toUtf8("a\x80"
                     "b\xFF"
                     "c"),
              "a?b?c");
    EXPECT_EQ(toUtf8("\xC7"
                     "A"),
              "?A");
    // A lead byte cut off at the end of the text.
    EXPECT_EQ(toUtf8(kMyeongCp949 + "\xC7"), "명탐정?");
    // Characters CP949 cannot hold.
    EXPECT_EQ(fromUtf8("a😀b"), "a?b");
    EXPECT_EQ(fromUtf8("x\xE2\x82"), "x?");  // truncated UTF-8
    // glibc refuses A2E8 only after consuming it: the text still ends cleanly
    // (the fuzzer found this underflowing the remaining length).
    EXPECT_EQ(toUtf8("\xA2\xE8"), "?");
    EXPECT_EQ(toUtf8("l\xA2\xE8"), "l?");
}

TEST(Cp949, ConversionNeverWritesHalfACharacter) {
    // Room for 5 bytes: two Korean characters (4 bytes) fit, the third does not.
    EXPECT_EQ(fromUtf8("하급탐정", 5), kHageupCp949.substr(0, 4));
    EXPECT_EQ(fromUtf8("a하급", 4), std::string("a").append(kHageupCp949, 0, 2));
}

TEST(Cp949, FitLengthStopsAtCharacterBoundaries) {
    std::string s = "ab" + kHageupCp949;  // a b 하(2) 급(2) 탐(2) 정(2)
    auto p = reinterpret_cast<const uint8_t*>(s.data());
    EXPECT_EQ(Cp949::fitLength(p, s.size(), 100), s.size());
    EXPECT_EQ(Cp949::fitLength(p, s.size(), 3), 2u);
    EXPECT_EQ(Cp949::fitLength(p, s.size(), 4), 4u);
    EXPECT_EQ(Cp949::fitLength(p, s.size(), 5), 4u);
    EXPECT_EQ(Cp949::fitLength(p, s.size(), 0), 0u);
}

TEST(WireText, FixedFieldTakesUpToTheFirstNulAndWritesAtMostNMinusOne) {
    Text<8> t;
    const uint8_t field[8] = {'a', 'b', 0, 'x', 'y', 0, 0, 0};
    t.readField(field);
    EXPECT_EQ(t, "ab");

    // A full field without NUL is read whole (8 bytes) ...
    const std::string full = kHageupCp949;
    t.readField(reinterpret_cast<const uint8_t*>(full.data()));
    EXPECT_EQ(t, "하급탐정");
    // ... and written back as 7 bytes cut before the half character, NUL-ended.
    uint8_t out[8];
    std::memset(out, 0xEE, sizeof out);
    t.writeField(out);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 8), kHageupCp949.substr(0, 6) + std::string(2, '\0'));
}

TEST(WireText, SetKeepsWhatTheFieldCanCarry) {
    Text<5> password("12345");
    EXPECT_EQ(password, "1234");
    Text<32> title;
    title.set("가나다라마바사아자차카타파하가나", 30);  // 16 characters, 32 bytes
    EXPECT_EQ(title, "가나다라마바사아자차카타파하가");
    Text<20> id;
    EXPECT_FALSE(id.setIfFits("abcdefghijklmnopqrst"));  // 20 bytes: not shorter than 20
    EXPECT_TRUE(id.empty());
    EXPECT_TRUE(id.setIfFits("abcdefghijklmnopqrs"));
    EXPECT_EQ(id.size(), 19u);
}

TEST(WireText, CountedTextIsCutAt255BytesWithoutSplittingACharacter) {
    // 'a' then 200 Korean characters: byte 255 would be the first half of the 128th.
    std::string cp = "a";
    for (int i = 0; i < 200; ++i) cp += kMyeongCp949.substr(0, 2);
    CountedText<255> t;
    t.fromWire(reinterpret_cast<const uint8_t*>(cp.data()), cp.size());
    std::string expected = "a";
    for (int i = 0; i < 127; ++i) expected += "명";
    EXPECT_EQ(t, expected);
    uint8_t wire[255];
    EXPECT_EQ(t.toWire(wire), 255u);

    std::string ascii(300, 'z');
    t.fromWire(reinterpret_cast<const uint8_t*>(ascii.data()), ascii.size());
    EXPECT_EQ(t.size(), 255u);
}

TEST(WireText, RawIdKeepsTheBytesReceivedEvenWhenNotValidCp949) {
    RawId<20> id;
    const char received[20] = {'\x80', 'Z', '\xFF', '\xC7', 0, 'j', 'u', 'n', 'k'};
    std::memcpy(id.bytes, received, 20);
    EXPECT_EQ(id.view(), std::string_view("\x80Z\xFF\xC7", 4));
    EXPECT_EQ(id.text(), "?Z??");
    EXPECT_EQ(std::memcmp(id.bytes, received, 20), 0);  // bytes after the NUL too

    id.set("하급탐정");
    EXPECT_EQ(id.view(), kHageupCp949);
    id.setBytes(std::string(25, 'q'));
    EXPECT_EQ(id.view().size(), 19u);
    EXPECT_EQ(id.bytes[19], '\0');
}

}  // namespace
}  // namespace zembla
