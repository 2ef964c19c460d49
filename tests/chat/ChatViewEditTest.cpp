// The lobby's chat pane: it keeps 90 lines and follows new lines at its end,
// but a user reading back (scrolled up) keeps his place while lines arrive.
#include "ChatControlsFixture.h"
#include "chat/CChatViewEdit.h"

namespace zembla::test {
namespace {

class ChatViewEditTest : public ChatControlsTest {
  protected:
    CChatViewEdit pane;
    int written = 0;

    void SetUp() override {
        ChatControlsTest::SetUp();
        pane.setFont(font.get());
        ASSERT_TRUE(pane.create(dialog, Rect::ofSize(23, 607, 490, 122), true, 1019));
        host.loop().drain();
    }
    void TearDown() override {
        pane.destroy();
        ChatControlsTest::TearDown();
    }
    // Appends n numbered lines as the dispatcher does.
    void arrive(int n, bool keepPosition = false) {
        for (int i = 0; i < n; ++i) {
            const std::string line = "line " + std::to_string(++written) + "\n";
            pane.addChatLine(line, Rgb{72, 72, 72}, keepPosition);
        }
    }
    std::string row(int r) { return std::string(pane.lineText(size_t(r))); }
};

TEST_F(ChatViewEditTest, AtItsEndThePaneFollowsAndKeepsNinetyLines) {
    ASSERT_GT(pane.visibleLineCount(), 1);
    arrive(100);
    EXPECT_EQ(pane.lineCount(), 90u);
    EXPECT_EQ(row(0), "line 11");
    EXPECT_EQ(row(89), "line 100");
    EXPECT_TRUE(pane.atEnd());
    EXPECT_EQ(pane.firstVisibleLine(), 90 - pane.visibleLineCount());
}

TEST_F(ChatViewEditTest, AReaderScrolledUpKeepsHisPlaceAndThePaneGrowsUntilHeReturnsToTheEnd) {
    arrive(100);
    pane.scrollTo(10);
    const std::string shown = row(10);
    arrive(25);
    EXPECT_EQ(pane.firstVisibleLine(), 10);
    EXPECT_EQ(row(10), shown) << "nothing was trimmed above the view";
    EXPECT_EQ(pane.lineCount(), 115u);
    EXPECT_FALSE(pane.atEnd());

    // Back at the end the next line trims to 90 and the pane follows again.
    pane.scrollToEnd();
    arrive(1);
    EXPECT_EQ(pane.lineCount(), 90u);
    EXPECT_EQ(row(89), "line 126");
    EXPECT_TRUE(pane.atEnd());
    arrive(3);
    EXPECT_TRUE(pane.atEnd());
    EXPECT_EQ(row(89), "line 129");
}

TEST_F(ChatViewEditTest, ALineThatKeepsPositionAndAShortPaneAlwaysFollow) {
    // With the keep-position flag the pane trims and follows even when scrolled up.
    arrive(100);
    pane.scrollTo(0);
    arrive(1, true);
    EXPECT_EQ(pane.lineCount(), 90u);
    EXPECT_TRUE(pane.atEnd());

    // Fourteen lines or fewer: there is nothing to read back, the pane follows.
    pane.clear();
    written = 0;
    arrive(14);
    ASSERT_GT(14, pane.visibleLineCount());
    pane.scrollTo(0);
    ASSERT_FALSE(pane.atEnd());
    arrive(1);
    EXPECT_TRUE(pane.atEnd());
    EXPECT_EQ(row(int(pane.lineCount()) - 1), "line 15");
}

}  // namespace
}  // namespace zembla::test
