// The rich edit pane: coloured runs and wrapping, the line cap, the scroll
// position while lines arrive, selection and copy, and what it draws.
#include "ControlsHost.h"
#include "controls/CRichEdit.h"
#include "platform/Clipboard.h"
#include "platform/WindowManager.h"

namespace zembla {
namespace {

constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 180, 0};
// The inner margin on each side, so a pane is the text width plus 2 * kMargin wide.
constexpr int kMargin = 2;

using Row = std::vector<std::pair<std::string, Rgb>>;

// Collects every display row as (text, colour) pairs, reusing one runs vector for all rows.
std::vector<Row> rowsOf(CRichEdit& pane) {
    std::vector<Row> rows;
    std::vector<CRichEdit::ColouredRun> runs;
    for (size_t i = 0; i < pane.lineCount(); ++i) {
        pane.lineRuns(i, runs);
        Row row;
        for (const auto& r : runs) row.emplace_back(std::string(r.text), r.colour);
        rows.push_back(row);
    }
    return rows;
}

// Panes in a window tree without SDL, measured with the program's font.
class RichEditLayout : public ::testing::Test {
  protected:
    EventLoop loop;
    WindowManager windows{loop};
    std::unique_ptr<Font> font = Font::open("굴림", 12);
    void SetUp() override { ASSERT_TRUE(font) << "the Nanum fonts must be installed"; }
};

struct WrapCase {
    const char* name;
    std::vector<std::pair<std::string, Rgb>> appends;
    // A pane as wide as this text plus its margins fits it exactly.
    const char* fits;  // the widest text one row holds; empty: no wrapping
    std::vector<Row> rows;
};

TEST_F(RichEditLayout, AppendedColouredTextGivesTheseRowsAndRuns) {
    const std::vector<WrapCase> cases = {
        {"one line", {{"hello\n", kRed}}, "", {{{"hello", kRed}}}},
        {"colours on one line",
         {{"a", kRed}, {"b", kBlue}, {"c\n", kRed}},
         "",
         {{{"a", kRed}, {"b", kBlue}, {"c", kRed}}}},
        {"same colour joins", {{"ab", kRed}, {"cd\n", kRed}}, "", {{{"abcd", kRed}}}},
        {"crlf and lone cr", {{"x\r\ny\rz\n", kGreen}}, "", {{{"x", kGreen}}, {{"yz", kGreen}}}},
        {"empty line kept", {{"one\n\nthree\n", kRed}}, "", {{{"one", kRed}}, {}, {{"three", kRed}}}},
        {"no line end yet", {{"a\nb", kRed}}, "", {{{"a", kRed}}, {{"b", kRed}}}},
        {"wrap at a blank", {{"aaa bbb ccc\n", kRed}}, "aaa bbb", {{{"aaa bbb", kRed}}, {{"ccc", kRed}}}},
        {"blanks at the break hang", {{"aaa  bbb\n", kRed}}, "aaa", {{{"aaa", kRed}}, {{"bbb", kRed}}}},
        {"korean without blanks",
         {{"가나다라마바\n", kBlue}},
         "가나다",
         {{{"가나다", kBlue}}, {{"라마바", kBlue}}}},
        {"a word wider than the pane", {{"abcdefgh\n", kRed}}, "abcd", {{{"abcd", kRed}}, {{"efgh", kRed}}}},
        {"a run crosses the wrap",
         {{"abcdef", kRed}, {"gh\n", kBlue}},
         "abcd",
         {{{"abcd", kRed}}, {{"ef", kRed}, {"gh", kBlue}}}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        CRichEdit pane;
        // Without fits text, the pane is 600 wide, enough that none of these lines wraps.
        const int width = *c.fits ? font->measure(c.fits) + 2 * kMargin : 600;
        ASSERT_TRUE(pane.create(windows.desktop(), Rect::ofSize(0, 0, width, 100)));
        pane.setFont(font.get());
        // Appends run in order; adjacent appends of one colour become a single run, as the "same
        // colour joins" case expects.
        for (const auto& [text, colour] : c.appends) pane.append(text, colour);
        EXPECT_EQ(rowsOf(pane), c.rows);
    }
}

TEST_F(RichEditLayout, ANarrowerPaneWrapsAgainAndTheTextIsKeptAsAppended) {
    CRichEdit pane;
    ASSERT_TRUE(pane.create(windows.desktop(), Rect::ofSize(0, 0, 400, 100)));
    pane.setFont(font.get());
    pane.append("aaa bbb\r\n", kRed);
    pane.append("ccc", kBlue);
    // The finished line "aaa bbb" and the open line "ccc" make two rows.
    EXPECT_EQ(pane.lineCount(), 2u);
    // Narrowed to fit only "aaa", the pane wraps again into three rows.
    pane.move(Rect::ofSize(0, 0, font->measure("aaa") + 2 * kMargin, 100));
    EXPECT_EQ(pane.lineCount(), 3u);
    EXPECT_EQ(pane.lineText(1), "bbb");
    // plainText gives the appended text with the CRLF reduced to "\n" and no breaks from wrapping;
    // logicalLineCount counts those lines, 2.
    EXPECT_EQ(pane.plainText(), "aaa bbb\nccc");
    EXPECT_EQ(pane.logicalLineCount(), 2u);
    pane.clear();
    EXPECT_EQ(pane.lineCount(), 0u);
    EXPECT_EQ(pane.plainText(), "");
}

TEST(RichEditStore, WithoutAFontLinesAreKeptWhole) {
    // The game room keeps its chat in a pane that is never drawn.
    CRichEdit store;
    // Without a font and without create, no width applies.
    store.append("a long line that no width limits\nnext\n", kRed);
    EXPECT_EQ(store.lineCount(), 2u);
    EXPECT_EQ(store.lineText(0), "a long line that no width limits");
}

TEST(RichEditCap, TheOldestLinesGoFirst) {
    CRichEdit pane;
    EXPECT_EQ(pane.maxLines(), CRichEdit::kDefaultMaxLines);
    pane.setMaxLines(5);
    for (int i = 0; i < 8; ++i) pane.append("line " + std::to_string(i) + "\n", kRed);
    EXPECT_EQ(pane.logicalLineCount(), 5u);
    EXPECT_EQ(pane.lineText(0), "line 3");
    EXPECT_EQ(pane.lineText(4), "line 7");
    // Many lines in one text: never more than the cap at once, the last kept.
    std::string many;
    for (int i = 0; i < 10000; ++i) many += "x" + std::to_string(i) + "\n";
    pane.append(many, kBlue);
    EXPECT_EQ(pane.logicalLineCount(), 5u);
    // From 10000 lines only x9995 to x9999 stay.
    EXPECT_EQ(pane.lineText(0), "x9995");
    // An open line counts once it holds text.
    pane.append("open", kRed);
    EXPECT_EQ(pane.logicalLineCount(), 5u);
    EXPECT_EQ(pane.lineText(4), "open");
    // Lowering the cap drops the older lines at once.
    pane.setMaxLines(2);
    EXPECT_EQ(pane.plainText(), "x9999\nopen");
}

TEST_F(RichEditLayout, TrimToRowsDropsWholeLinesFromTheTop) {
    CRichEdit pane;
    ASSERT_TRUE(pane.create(windows.desktop(), Rect::ofSize(0, 0, font->measure("abcd") + 2 * kMargin, 100)));
    pane.setFont(font.get());
    // The pane fits "abcd", so "abcdefgh" takes two rows, and with "1", "2" and "3" that makes 5
    // rows.
    pane.append("abcdefgh\n1\n2\n3\n", kRed);  // the first line takes two rows
    ASSERT_EQ(pane.lineCount(), 5u);
    // Reaching 4 rows means dropping one, but the first line's two rows go together, leaving 3.
    pane.trimToRows(4);
    EXPECT_EQ(pane.plainText(), "1\n2\n3\n");
    // Already under 10 rows: nothing is dropped.
    pane.trimToRows(10);
    EXPECT_EQ(pane.lineCount(), 3u);
}

class RichEditTest : public test::ControlsHost {
  protected:
    CRichEdit pane;
    Rect onPage;
    int notices() const {
        int n = 0;
        for (auto [id, code] : dialog.commands) n += id == 9 && code == CRichEdit::kNotifyScroll;
        return n;
    }
    void SetUp() override {
        ControlsHost::SetUp();
        // Four whole rows.
        onPage = Rect::ofSize(110, 110, 300, 4 * font->lineHeight() + 2 * kMargin);
        // The pane's rectangle in dialog coordinates, with id 9 for the scroll notices counted by
        // notices().
        ASSERT_TRUE(pane.create(dialog, onPage.offset(-100, -100), true, 9));
        pane.setFont(font.get());
        // A white background makes unpainted pixels read 0x7FFF, which countNot looks for below.
        pane.setBackground({255, 255, 255});
        host.loop().drain();
    }
    // Counts pixels of exactly this 15-bit colour.
    int countOf(const Rect& r, uint16_t colour) {
        const CPage& p = page();
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += p.pixel(x, y) == colour;
        return n;
    }
    void appendNumbered(int from, int to) {
        for (int i = from; i < to; ++i) pane.append("line " + std::to_string(i) + "\n", kRed);
    }
    void wheel(int notches) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        // The pointer is moved over the pane first so the wheel event goes to it.
        e.motion.x = onPage.left + 5, e.motion.y = onPage.top + 5;
        push(e);
        e = SDL_Event{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        push(e);
    }
};

TEST_F(RichEditTest, TheViewFollowsAppendsUntilTheUserScrollsUp) {
    EXPECT_EQ(pane.visibleLineCount(), 4);
    appendNumbered(0, 10);
    // Ten lines with four visible put the first visible line at 10 - 4 = 6.
    EXPECT_EQ(pane.firstVisibleLine(), 6);
    EXPECT_TRUE(pane.atEnd());
    EXPECT_GT(notices(), 0);
    wheel(1);  // away from the user: three rows earlier
    EXPECT_EQ(pane.firstVisibleLine(), 3);
    appendNumbered(10, 13);
    // A view scrolled up stays where it is while lines arrive.
    EXPECT_EQ(pane.firstVisibleLine(), 3);
    EXPECT_EQ(pane.lineText(3), "line 3");
    // Old lines dropped under a view scrolled up: it keeps showing its text.
    pane.setMaxLines(11);
    EXPECT_EQ(pane.firstVisibleLine(), 1);
    EXPECT_EQ(pane.lineText(1), "line 3");
    wheel(-5);  // past the end: clamped there, and following again
    EXPECT_TRUE(pane.atEnd());
    appendNumbered(13, 15);
    EXPECT_TRUE(pane.atEnd());
    // The newest line is in the fourth and last visible row.
    EXPECT_EQ(pane.lineText(pane.firstVisibleLine() + 3), "line 14");
    // The news pane: new text, then back to the first line.
    pane.clear();
    appendNumbered(0, 8);
    pane.scrollToTop();
    EXPECT_EQ(pane.firstVisibleLine(), 0);
    const int before = notices();
    pane.scrollToTop();
    EXPECT_EQ(notices(), before);  // nothing moved, nothing said
}

TEST_F(RichEditTest, WithoutAutoScrollTheOwnerDecides) {
    pane.setAutoScroll(false);
    appendNumbered(0, 10);
    EXPECT_EQ(pane.firstVisibleLine(), 0);
    pane.scrollToEnd();
    // scrollToEnd gives 10 - 4 = 6, and the later append does not move the view.
    EXPECT_EQ(pane.firstVisibleLine(), 6);
    appendNumbered(10, 11);
    EXPECT_EQ(pane.firstVisibleLine(), 6);
}

TEST_F(RichEditTest, KeysScrollThePane) {
    appendNumbered(0, 20);
    pane.setFocus();
    key(SDLK_HOME, KMOD_LCTRL);
    EXPECT_EQ(pane.firstVisibleLine(), 0);
    key(SDLK_PAGEDOWN);
    key(SDLK_DOWN);
    EXPECT_EQ(pane.firstVisibleLine(), 5);
    key(SDLK_END, KMOD_LCTRL);
    // Twenty lines with four visible end at 16.
    EXPECT_EQ(pane.firstVisibleLine(), 16);
}

TEST_F(RichEditTest, ColouredRunsAreDrawnInTheirColours) {
    pane.append("AAAA", kRed);
    pane.append("BBBB\n", kBlue);
    // Red ink ends at the margin plus the width of "AAAA", where the blue run begins.
    const int redEnd = onPage.left + kMargin + font->measure("AAAA");
    const Rect red{onPage.left, onPage.top, redEnd, onPage.top + font->lineHeight() + kMargin};
    const Rect blue{redEnd, red.top, redEnd + font->measure("BBBB"), red.bottom};
    // to555 gives the 15-bit value the page stores for each colour.
    EXPECT_GT(countOf(red, kRed.to555()), 10);
    EXPECT_EQ(countOf(red, kBlue.to555()), 0);
    EXPECT_GT(countOf(blue, kBlue.to555()), 10);
    EXPECT_EQ(countOf(blue, kRed.to555()), 0);
    // The rest of the pane is its background.
    const Rect below{onPage.left, red.bottom + 2, onPage.right, onPage.bottom};
    EXPECT_EQ(countNot(below, 0x7FFF), 0);
}

TEST_F(RichEditTest, AMouseSelectionIsCopiedAsPlainLines) {
    pane.append("first line\n", kRed);
    pane.append("sec", kBlue);
    pane.append("ond\n", kGreen);
    const int row = font->lineHeight();
    mouse(SDL_MOUSEBUTTONDOWN, onPage.left + kMargin + font->measure("first "),
          onPage.top + kMargin + row / 2);
    mouse(SDL_MOUSEMOTION, onPage.left + kMargin + font->measure("seco"),
          onPage.top + kMargin + row + row / 2);
    mouse(SDL_MOUSEBUTTONUP, onPage.left + kMargin + font->measure("seco"),
          onPage.top + kMargin + row + row / 2);
    // The selected text ignores colours and joins rows with "\n".
    EXPECT_EQ(pane.selectedText(), "line\nseco");
    // The selection shows in its own colours while the pane has the focus.
    EXPECT_GT(countOf(onPage, 0x0010), 50);
    key(SDLK_c, KMOD_LCTRL);
    EXPECT_EQ(Clipboard::text(), "line\nseco");
    // Ctrl+A selects everything, including the final line end.
    key(SDLK_a, KMOD_LCTRL);
    key(SDLK_c, KMOD_LCTRL);
    EXPECT_EQ(Clipboard::text(), "first line\nsecond\n");
}

}  // namespace
}  // namespace zembla
