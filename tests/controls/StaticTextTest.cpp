// Static text: drawn only inside its rectangle, background or see-through, aligned.
#include "ControlsHost.h"
#include "controls/CStaticText.h"
#include "controls/WrapLines.inl"

namespace zembla {
namespace {

class StaticTextTest : public test::ControlsHost {
  protected:
    CStaticText label;
    // The label's rectangle in page coordinates: the dialog rectangle (10, 20) moved 100 pixels
    // right and down.
    const Rect onPage = Rect::ofSize(110, 120, 60, 14);
    void SetUp() override {
        ControlsHost::SetUp();
        ASSERT_TRUE(label.create(dialog, Rect::ofSize(10, 20, 60, 14)));
        label.setFont(font.get());
        label.setColour(0x7C00);
    }
    // Counts the page columns from `from` to `to` − 1 that hold any pixel unlike the dialog colour
    // within the label's rows.
    int inkColumns(int from, int to) {
        int n = 0;
        for (int x = from; x < to; ++x)
            n += countNot(Rect{x, onPage.top, x + 1, onPage.bottom}, dialog.colour) > 0;
        return n;
    }
};

TEST_F(StaticTextTest, NothingIsDrawnOutsideItsRectangle) {
    // The text is far wider than 60 pixels and has a blue background. Every pixel around the label
    // but outside onPage must keep the dialog colour.
    label.setText("가나다라마바사아자차카타파하 overflowing text");
    label.setBackground(0x001F);
    const Rect around = Rect::ofSize(100, 100, 400, 300);
    int outside = 0;
    const CPage& p = page();
    for (int y = around.top; y < around.bottom; ++y)
        for (int x = around.left; x < around.right; ++x)
            if (!onPage.contains({x, y})) outside += p.pixel(x, y) != dialog.colour;
    EXPECT_EQ(outside, 0);
    // The background covers the whole rectangle; the text is on it.
    EXPECT_EQ(p.pixel(onPage.right - 1, onPage.bottom - 1), 0x001F);
    EXPECT_GT(countNot(onPage, 0x001F), 0);
}

TEST_F(StaticTextTest, TransparentTextLeavesWhatIsBeneath) {
    // With no background set, empty text paints nothing, and one glyph inks fewer than half the
    // pixels.
    label.setText("");
    EXPECT_EQ(countNot(onPage, dialog.colour), 0);
    label.setText("ㅁ");
    const int ink = countNot(onPage, dialog.colour);
    EXPECT_GT(ink, 0);
    EXPECT_LT(ink, onPage.width() * onPage.height() / 2);
}

TEST_F(StaticTextTest, AlignmentPlacesTheLine) {
    label.setText("ab");
    const int w = font->measure("ab");
    // Keeping w under half the 60-pixel width leaves room for the ink-free spans checked below.
    ASSERT_LT(w, 30);
    label.setAlign(TextAlign::Left);
    EXPECT_EQ(inkColumns(onPage.left + w + 1, onPage.right), 0);
    label.setAlign(TextAlign::Right);
    EXPECT_EQ(inkColumns(onPage.left, onPage.right - w - 1), 0);
    EXPECT_GT(inkColumns(onPage.right - w, onPage.right), 0);
    label.setAlign(TextAlign::Center);
    // The centred line starts here; for example, w 14 gives 110 + 23 = 133. Each check leaves one
    // column of slack for rounding.
    const int x0 = onPage.left + (onPage.width() - w) / 2;
    EXPECT_EQ(inkColumns(onPage.left, x0 - 1), 0);
    EXPECT_EQ(inkColumns(x0 + w + 1, onPage.right), 0);
}

TEST_F(StaticTextTest, LinesSplitAtBreaksAndWrapAtTheWidth) {
    // The label is made 60 pixels tall so a second line has room below the first.
    label.move(Rect::ofSize(10, 20, 60, 60));
    label.setText("a\nb");
    const int lh = font->lineHeight();
    EXPECT_GT(countNot(Rect::ofSize(110, 120 + lh, 60, lh), dialog.colour), 0);
    label.setText("aaaa aaaa aaaa aaaa");  // wider than 60 pixels
    label.setWrap(false);
    EXPECT_EQ(countNot(Rect::ofSize(110, 120 + lh, 60, lh), dialog.colour), 0);
    label.setWrap(true);
    EXPECT_GT(countNot(Rect::ofSize(110, 120 + lh, 60, lh), dialog.colour), 0);
}

TEST_F(StaticTextTest, ABlankAtTheWrapStartsNoEmptyLine) {
    struct Span {
        size_t begin, end;
    };
    // This width holds "aaa" exactly, so the blank after it falls at the wrap.
    const int fits = font->measure("aaa");
    for (const char* text : {"aaa bbb", "aaa  bbb"}) {
        std::vector<Span> lines;
        wrapLines(*font, text, fits, lines);
        std::vector<std::string> rows;
        for (const Span& l : lines)
            rows.emplace_back(std::string_view(text).substr(l.begin, l.end - l.begin));
        EXPECT_EQ(rows.front(), "aaa") << text;
        // text[4] is the second blank in "aaa  bbb". For that text only the first row and the
        // absence of empty rows are checked.
        if (text[4] != ' ') EXPECT_EQ(rows.back(), "bbb");
        for (const std::string& r : rows) EXPECT_FALSE(r.empty()) << text;
    }
}

}  // namespace
}  // namespace zembla
