// The notice dialog's size follows its lines and never outgrows the page;
// texts too long for the dialog open it empty.
#include <gtest/gtest.h>

#include <string>

#include "notices/NoticeLayout.h"

namespace zembla {
namespace {

constexpr int kPageWidth = 1024, kPageHeight = 768;

// Joins n copies of piece with joint between them: repeated("a", 3, "\n") gives "a\na\na".
std::string repeated(const std::string& piece, int n, const std::string& joint = "") {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? joint : "") + piece;
    return out;
}

TEST(NoticeLayoutTest, SizesFollowTheLinesWithinThePage) {
    struct Case {
        const char* what;
        std::string text;
        size_t lines;
        int width, height;
    };
    const std::string forty(40, 'x');
    const Case cases[] = {
        {"three lines of at most 40 bytes", "공지\r\n" + forty + "\r\n" + std::string(12, 'y'), 3, 300, 98},
        {"a Hangul syllable counts two bytes", "가나다", 1, 3 * 2 * 7 + 20, 66},
        {"51 lines: 50 taken", repeated("a", 51, "\n"), 50, 60, kPageHeight},
        {"a line of 1000 characters", std::string(1000, 'w'), 1, kPageWidth, 66},
        {"1024 bytes: not shown, the OK button still is", std::string(1024, 'z'), 0, 60, 50},
        {"empty", "", 0, 60, 50},
        {"one short line", "hi", 1, 60, 66},
    };
    for (const Case& c : cases) {
        const NoticeLayout layout(c.text, kPageWidth, kPageHeight);
        EXPECT_EQ(layout.lines().size(), c.lines) << c.what;
        EXPECT_EQ(layout.width(), c.width) << c.what;
        EXPECT_EQ(layout.height(), c.height) << c.what;
        EXPECT_GE(layout.okX(), 0) << c.what;
        // The 40 by 20 OK button must lie inside the dialog.
        EXPECT_LE(layout.okX() + 40, std::max(layout.width(), 40)) << c.what;
        EXPECT_LE(layout.okY() + 20, std::max(layout.height(), 20)) << c.what;
    }
}

TEST(NoticeLayoutTest, CarriageReturnsAreSkippedAndTheFirstLineIsTheTitle) {
    // A lone "\r" is dropped rather than ending a line, so "오늘 밤\r 12시" stays one line.
    const NoticeLayout layout("점검 안내\r\n오늘 밤\r 12시", kPageWidth, kPageHeight);
    ASSERT_EQ(layout.lines().size(), 2u);
    EXPECT_EQ(layout.lines()[0], "점검 안내");
    EXPECT_EQ(layout.lines()[1], "오늘 밤 12시");
    // The OK button is centred: half the width minus half its 40-pixel width, and 15 pixels below
    // two 16-pixel lines.
    EXPECT_EQ(layout.okX(), layout.width() / 2 - 20);
    EXPECT_EQ(layout.okY(), 2 * 16 + 15);
}

}  // namespace
}  // namespace zembla
