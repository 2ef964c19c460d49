// The edit text model: limits in CP949 bytes, selection, deletion, line breaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "controls/EditBuffer.h"

namespace zembla {
namespace {

TEST(EditBufferTest, Cp949LengthCountsHangulAsTwoBytes) {
    EXPECT_EQ(EditBuffer::cp949Length("abc"), 3u);
    EXPECT_EQ(EditBuffer::cp949Length("가나"), 4u);
    EXPECT_EQ(EditBuffer::cp949Length("a가"), 3u);
    EXPECT_EQ(EditBuffer::cp949Length("😀"), 1u);  // CP949 lacks it: '?' is sent
}

TEST(EditBufferTest, TheLimitNeverCutsACharacter) {
    struct Case {
        const char* before;
        size_t max;
        const char* typed;
        const char* after;
    } cases[] = {
        {"abc", 4, "가", "abc"},     // one byte left: the syllable does not fit
        {"abc", 5, "가", "abc가"},   // two bytes left: it does
        {"ab", 5, "가나", "ab가"},   // stops at the first that does not fit
        {"ab", 5, "가나a", "ab가"},  // ... even when a later, smaller one would
        {"", 3, "abcd", "abc"},     {"가나", 4, "x", "가나"}, {"", 0, "가나다라", "가나다라"},  // no limit
    };
    for (const Case& c : cases) {
        EditBuffer b;
        b.setMaxBytes(c.max);
        b.setText(c.before);
        b.insert(c.typed);
        EXPECT_EQ(b.text(), c.after) << c.before << " + " << c.typed;
        EXPECT_EQ(b.caret(), b.text().size());
    }
}

TEST(EditBufferTest, ReplacingASelectionCountsTheFreedBytes) {
    EditBuffer b;
    b.setMaxBytes(4);
    b.setText("가나");
    b.select(0, 3);  // 가
    EXPECT_TRUE(b.insert("다"));
    EXPECT_EQ(b.text(), "다나");
    b.select(0, 3);
    EXPECT_TRUE(b.insert("abc"));  // two bytes freed: two letters fit
    EXPECT_EQ(b.text(), "ab나");
    b.select(0, 1);
    EXPECT_FALSE(b.insert("가"));  // one byte freed: nothing fits and the selection stays
    EXPECT_EQ(b.text(), "ab나");
    EXPECT_EQ(b.selectedText(), "a");
}

TEST(EditBufferTest, SelectionMovesAndDeletes) {
    EditBuffer b;
    b.setText("a가b");
    b.setCaret(0);
    b.moveRight(true);
    b.moveRight(true);
    EXPECT_EQ(b.selectedText(), "a가");
    b.moveLeft(false);  // collapses to the selection's start
    EXPECT_EQ(b.caret(), 0u);
    EXPECT_FALSE(b.hasSelection());
    b.setCaret(2);  // inside 가: snapped back to its start
    EXPECT_EQ(b.caret(), 1u);
    EXPECT_TRUE(b.eraseForward());
    EXPECT_EQ(b.text(), "ab");
    EXPECT_TRUE(b.eraseBackward());
    EXPECT_EQ(b.text(), "b");
    EXPECT_FALSE(b.eraseBackward());
    b.selectAll();
    EXPECT_TRUE(b.eraseForward());
    EXPECT_EQ(b.text(), "");
}

TEST(EditBufferTest, TheCaretWalksOverMalformedTextBothWays) {
    // Stray continuation bytes, a cut three-byte character, a whole one.
    const std::string text =
        "a\x80\x80\xEA\xB0"
        "b가";
    EditBuffer b;
    b.setText(text);
    b.setCaret(0);
    std::vector<size_t> forward{0};
    while (b.caret() < text.size() && forward.size() < 20) {
        b.moveRight(false);
        forward.push_back(b.caret());
    }
    ASSERT_EQ(forward.back(), text.size());
    std::vector<size_t> backward{b.caret()};
    while (b.caret() > 0 && backward.size() < 20) {
        b.moveLeft(false);
        backward.push_back(b.caret());
    }
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(forward, backward);
    for (size_t pos : forward) {
        b.setCaret(pos);
        EXPECT_EQ(b.caret(), pos) << "a boundary stays where it is";
    }
    b.setCaret(text.size() - 1);  // inside 가
    EXPECT_EQ(b.caret(), text.size() - 3);
}

TEST(EditBufferTest, LineBreaksByMode) {
    EditBuffer single;
    single.insert("one\r\ntwo");
    EXPECT_EQ(single.text(), "one");
    EditBuffer multi(true);
    multi.insert("one\r\ntwo");
    EXPECT_EQ(multi.text(), "one\ntwo");
}

}  // namespace
}  // namespace zembla
