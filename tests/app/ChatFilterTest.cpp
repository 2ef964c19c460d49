/*
 * Tests ChatFilter against the built filter module and its word list, both linked into a temporary
 * module folder. Before each test the fixture loads the filter, initialises it and switches it on
 * at level 1. The module-only tests build their folders themselves. They check having no module, a
 * missing entry point, a missing or foreign word list, and a list with comments and bad lines.
 */
#include "app/ChatFilter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "ModuleFolder.h"

namespace zembla {
namespace {

const std::string kBuiltDir = ZEMBLA_MODULE_DIR;

class ChatFilterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        common.link(kBuiltDir + "/BadFilterDLL.so");
        common.link(kBuiltDir + "/filter.bcd");
        ASSERT_EQ(ChatFilter::defaultFolder(), common.module());
        ASSERT_TRUE(filter.load(ChatFilter::defaultFolder()));
        ASSERT_TRUE(filter.initialised());
        ASSERT_TRUE(filter.setLevel(1));
    }
    // Every call is expected to return 1, with '*' as the replacement character.
    std::string filtered(std::string_view text, size_t limit = ChatFilter::kLimit) {
        char out[ChatFilter::kDestinationSize];
        EXPECT_EQ(filter.filterChat(text, out, sizeof out, limit, '*'), 1);
        return out;
    }

    test::ModuleFolder common;
    ChatFilter filter;
};

TEST_F(ChatFilterTest, KoreanAndEnglishWordsAreStarred) {
    // Matching ignores case and finds words inside longer words; adjacent bad words become one run
    // of stars, one per character.
    const std::pair<const char*, const char*> cases[] = {
        {"안녕하세요", "안녕하세요"},
        {"바보야", "**야"},
        {"너 멍청이 바보", "너 *** **"},
        {"You IDIOT!", "You *****!"},
        {"stupidity", "******ity"},
        {"바보stupid바보", "**********"},
        {"", ""},
    };
    for (auto [text, expected] : cases) EXPECT_EQ(filtered(text), expected) << text;
    EXPECT_TRUE(filter.isBad("그만 닥쳐"));
    EXPECT_TRUE(filter.isBad("JeRk"));
    EXPECT_FALSE(filter.isBad("좋은 하루"));
}

TEST_F(ChatFilterTest, SwitchedOffTheTextPassesUnchanged) {
    ASSERT_TRUE(filter.setLevel(0));
    EXPECT_EQ(filtered("바보 idiot"), "바보 idiot");
    EXPECT_FALSE(filter.isBad("바보"));
}

TEST_F(ChatFilterTest, TheLimitIsCountedInCodePageBytesAndNeverCutsACharacter) {
    // 255 syllables are 510 bytes in code page 949 (765 in UTF-8): one more
    // syllable would pass 512, one more ASCII letter fits and a second does not.
    std::string korean;
    for (int i = 0; i < 255; ++i) korean += "가";
    EXPECT_EQ(filtered(korean + "나"), korean + "나");  // exactly 512
    // xy brings the code page count to 512, so 나 is dropped; with a single x the count is 511 and
    // 나 would make 513, so it goes too.
    EXPECT_EQ(filtered(korean + "xy나"), korean + "xy");
    EXPECT_EQ(filtered(korean + "x나"), korean + "x");
    EXPECT_EQ(filtered(std::string(600, 'a')), std::string(512, 'a'));
    // With a limit of 6, the first 바보 (4 bytes) is starred and the next 바 fills the last 2 bytes;
    // its 보 is cut.
    EXPECT_EQ(filtered("바보바보", 6), "**바");  // a word cut by the limit is not matched
    // Characters code page 949 cannot hold travel as one '?' byte each.
    std::string emoji;
    for (int i = 0; i < 300; ++i) emoji += "\xF0\x9F\x98\x80";
    // The 300 emoji are only 300 code page bytes, under the limit, so the cut comes from the
    // destination: as many whole 4-byte emoji as fit before its terminator.
    EXPECT_EQ(filtered(emoji), emoji.substr(0, (ChatFilter::kDestinationSize - 1) / 4 * 4));
    ASSERT_TRUE(filter.setLevel(0));
    EXPECT_EQ(filtered(std::string(600, 'b')), std::string(512, 'b'));
}

TEST_F(ChatFilterTest, ASmallDestinationIsCutOnAWholeCharacter) {
    char out[5];
    EXPECT_EQ(filter.filterChat("가나다", out, sizeof out), 1);
    // 가 takes 3 UTF-8 bytes; 가나 would need 6 plus the terminator, which is more than 5.
    EXPECT_STREQ(out, "가");
}

TEST(ChatFilterModuleTest, AMissingEntryPointLeavesTheDestinationUntouched) {
    test::ModuleFolder common;
    ChatFilter filter;
    char out[16] = "untouched";
    EXPECT_EQ(filter.filterChat("바보", out, sizeof out), 0);  // nothing loaded
    EXPECT_STREQ(out, "untouched");

    // This module loads and initialises but has no filtering entry point, so filterChat returns 0
    // and isBad says no.
    ASSERT_TRUE(filter.load(std::string(ZEMBLA_FAKE_MODULE_DIR) + "/noreplace"));
    EXPECT_TRUE(filter.initialised());
    EXPECT_EQ(filter.filterChat("바보", out, sizeof out), 0);
    EXPECT_STREQ(out, "untouched");
    EXPECT_FALSE(filter.isBad("바보"));
}

TEST(ChatFilterModuleTest, ABadWordListLeavesTheFilterOff) {
    test::ModuleFolder common;
    common.link(kBuiltDir + "/BadFilterDLL.so");
    ChatFilter filter;
    EXPECT_FALSE(filter.load(common.module() + "/nowhere"));
    EXPECT_FALSE(filter.loaded());

    // Without its list (or with a list of another format) the module lets texts through.
    ASSERT_TRUE(filter.load(common.module()));
    // The module loads but stays uninitialised, both without a word list and with a list of
    // another format; filterChat still returns 1 and copies the text unchanged.
    EXPECT_FALSE(filter.initialised());
    std::ofstream(common.module() + "/filter.bcd") << "WORDS 2\n바보\n";
    ASSERT_TRUE(filter.load(common.module()));
    EXPECT_FALSE(filter.initialised());
    char out[32];
    EXPECT_EQ(filter.filterChat("바보", out, sizeof out), 1);
    EXPECT_STREQ(out, "바보");
}

TEST(ChatFilterModuleTest, TheWordListSkipsCommentsBlanksAndBrokenWords) {
    test::ModuleFolder common;
    common.link(kBuiltDir + "/BadFilterDLL.so");
    std::ofstream(common.module() + "/filter.bcd", std::ios::binary)
        << "ZBCD 1\r\n# 바보\r\n\r\n  해삼  \r\n\xff\xfe\n"
        << std::string(65, 'q') << "\nab\n";
    ChatFilter filter;
    ASSERT_TRUE(filter.load(common.module()));
    ASSERT_TRUE(filter.initialised());
    ASSERT_TRUE(filter.setLevel(1));
    char out[256];
    std::string text = "바보 해삼 # " + std::string(65, 'q') + " AB";
    ASSERT_EQ(filter.filterChat(text, out, sizeof out), 1);
    // 바보 stays because its line is a comment, 해삼 is found despite its surrounding spaces, the
    // 65-letter word is skipped, and ab matches AB.
    EXPECT_EQ(std::string(out), "바보 ** # " + std::string(65, 'q') + " **");
}

}  // namespace
}  // namespace zembla
