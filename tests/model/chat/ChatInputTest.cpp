/*
 * Checks the chat input path. ChatLine::prepare cuts a line to 127 CP949 bytes and cleans its
 * control bytes. WhisperCommand recognises the /w command and splits it into nickname and message.
 * ChatInput combines these with a FloodGuard to turn a typed line into nothing, a said line, a
 * whisper or a blocked line. RecallHistory walks recent lines, and ChatReportLog keeps a bounded
 * log.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/chat/ChatInput.h"
#include "model/chat/ChatLine.h"
#include "model/chat/ChatReportLog.h"
#include "model/chat/WhisperCommand.h"

namespace zembla {
namespace {

TEST(ChatLine, CutsAt127Cp949BytesNeverInsideACharacter) {
    // 200 ASCII bytes are cut to the first 127.
    EXPECT_EQ(ChatLine::prepare(std::string(200, 'a')), std::string(127, 'a'));
    // 64 Hangul syllables are 128 CP949 bytes: 63 fit.
    std::string hangul;
    // Each syllable is 3 bytes in this source but 2 in CP949. 63 syllables make 126 CP949 bytes
    // and fit; with a leading "a" they make 127 and still fit.
    for (int i = 0; i < 64; ++i) hangul += "가";
    std::string cut = ChatLine::prepare(hangul);
    EXPECT_EQ(cut.size(), 63u * 3);
    EXPECT_EQ(ChatLine::prepare("a" + hangul).size(), 1u + 63 * 3);
}

TEST(ChatLine, EmptyLinesAndControlBytes) {
    EXPECT_EQ(ChatLine::prepare(""), "");
    // A line of nothing but a bad or control byte comes back empty, and a trailing control byte is
    // dropped.
    EXPECT_EQ(ChatLine::prepare("\xFF"), "");
    EXPECT_EQ(ChatLine::prepare("\x01"), "");
    EXPECT_EQ(ChatLine::prepare("hi\x01"), "hi");
    // Tab, newline, carriage return and backspace inside the line each turn into a blank.
    EXPECT_EQ(ChatLine::prepare("a\tb\nc\rd\be"), "a b c d e");
    EXPECT_EQ(ChatLine::prepare("end\n"), "end\n");  // only bytes before the last one
}

TEST(WhisperCommand, FormsOfTheCommand) {
    struct Case {
        const char* line;
        bool whisper;
        const char* nickname;  // null: dropped
        const char* message;
    };
    const Case cases[] = {
        {"/w bob hello there", true, "bob", "hello there"},
        {"/W bob hi", true, "bob", "hi"},
        {"/ㅈ 철수 안녕", true, "철수", "안녕"},
        {"/ㅈ철수 안녕 하세요", true, "안녕", "하세요"},  // the command word runs to the first blank
        {"/w  bob  hi", true, "bob", " hi"},              // blanks before the nickname are skipped
        {"/w bob", true, nullptr, nullptr},               // no message
        {"/w bob ", true, nullptr, nullptr},              // empty message
        {"/w ", true, nullptr, nullptr},
        {"/w 1234567890123456789 hi", true, "1234567890123456789", "hi"},  // 19 bytes
        {"/w 12345678901234567890 hi", true, nullptr, nullptr},            // 20 bytes
        {"/w 가나다라마바사아자차 hi", true, nullptr, nullptr},            // 20 CP949 bytes
        {"/wbob hi", false, nullptr, nullptr},
        {"/x bob hi", false, nullptr, nullptr},
        {" /w bob hi", false, nullptr, nullptr},
    };
    // isWhisper is checked for every line, but parse runs only for whispers. parse must return a
    // value exactly when a nickname is expected.
    for (const Case& c : cases) {
        EXPECT_EQ(WhisperCommand::isWhisper(c.line), c.whisper) << c.line;
        if (!c.whisper) continue;
        std::optional<Whisper> w = WhisperCommand::parse(c.line);
        ASSERT_EQ(w.has_value(), c.nickname != nullptr) << c.line;
        if (!w) continue;
        EXPECT_EQ(w->nickname, c.nickname) << c.line;
        EXPECT_EQ(w->message, c.message) << c.line;
    }
}

TEST(ChatInput, SaysWhispersDropsAndBlocks) {
    ManualTickClock clock(0);
    FloodGuard guard(clock);
    ChatInput input(guard);
    using K = ChatOutcome::Kind;

    EXPECT_EQ(input.submit("").kind, K::Nothing);
    ChatOutcome say = input.submit("hello");
    EXPECT_EQ(say.kind, K::Say);
    EXPECT_EQ(say.line, "hello");

    // Leaving 10 s between submissions keeps them out of one burst for the guard.
    clock.advance(10000);
    ChatOutcome w = input.submit("/W 철수 잘 지내?");
    EXPECT_EQ(w.kind, K::Whisper);
    EXPECT_EQ(w.nickname, "철수");
    EXPECT_EQ(w.message, "잘 지내?");
    EXPECT_EQ(w.line, "/W 철수 잘 지내?");
    clock.advance(10000);
    // A whisper with no message gives Nothing.
    EXPECT_EQ(input.submit("/w 철수").kind, K::Nothing);

    clock.advance(10000);
    // Six lines at one instant all go, and the next one is Blocked.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(input.submit("x" + std::to_string(i)).kind, K::Say);
    EXPECT_EQ(input.submit("more").kind, K::Blocked);
    EXPECT_EQ(input.recall().up(), "more");  // recalled even when blocked
}

TEST(RecallHistory, UpAndDownWalkTheLastNineLines) {
    RecallHistory r;
    EXPECT_EQ(r.down(), "");  // Down at entry 0 keeps the empty line
    r.sent("one");
    r.sent("two");
    r.sent("three");
    // up walks from the newest line to older ones. down walks back and ends at the empty entry 0.
    EXPECT_EQ(r.up(), "three");
    r.up();
    EXPECT_EQ(r.up(), "one");
    EXPECT_EQ(r.down(), "two");
    r.down();
    EXPECT_EQ(r.down(), "");
    EXPECT_EQ(r.index(), 0);

    // Only the nine newest of these twelve lines are kept, l11 down to l3.
    for (int i = 0; i < 12; ++i) r.sent("l" + std::to_string(i));
    for (int i = 0; i < 8; ++i) r.up();
    EXPECT_EQ(r.up(), "l3");  // the ninth newest
    EXPECT_EQ(r.up(), "l3");  // no tenth
    // Sending resets the index to 0 and makes the new line the newest.
    r.sent("new");
    EXPECT_EQ(r.index(), 0);
    EXPECT_EQ(r.up(), "new");
}

TEST(ChatReportLog, KeepsTheLastNinetyLines) {
    ChatReportLog log;
    // 91 lines is one over kMaxLines, so line0 is dropped and line1 becomes the oldest.
    for (int i = 0; i < 91; ++i) log.add("line" + std::to_string(i));
    EXPECT_EQ(log.lines().size(), ChatReportLog::kMaxLines);
    EXPECT_EQ(log.lines().front(), "line1");
    EXPECT_EQ(log.lines().back(), "line90");
}

}  // namespace
}  // namespace zembla
