// Edit boxes driven by SDL key, text and composition events: commits,
// compositions, the late-syllable order of ibus-hangul, limits, selection,
// read-only, notices, text input following the focus, copy, cut and paste.
#include "ControlsHost.h"
#include "controls/CEditBox.h"
#include "platform/Clipboard.h"
#include "platform/WindowManager.h"

namespace zembla {
namespace {

// The page's background value; countNot counts the pixels that differ from it, so only ink and the
// caret are counted.
constexpr uint16_t kWhite = 0x7FFF;

// Every test starts with a focused single-line box of control id 7 in the host's dialog, and the
// event loop already drained.
class EditBoxTest : public test::ControlsHost {
  protected:
    CEditBox edit;
    // The box's rectangle in page coordinates: its 10,10 position inside the dialog, shifted by
    // the dialog's 100,100 on the page.
    const Rect onPage = Rect::ofSize(110, 110, 200, 20);
    void SetUp() override {
        ControlsHost::SetUp();
        // Id 7 is the id that changes() filters on and that the expected notices carry.
        ASSERT_TRUE(edit.create(dialog, Rect::ofSize(10, 10, 200, 20), true, 7));
        edit.setFont(font.get());
        edit.setFocus();
        // Draining handles the events queued by creating and focusing the box, so dialog.commands
        // holds only what the test itself causes; EnterAndEscapeNotifyTheParent expects exactly
        // two entries.
        host.loop().drain();
    }
    // The clip goes on the system clipboard and Ctrl+V then reads it back, the same way a user's
    // paste would.
    void paste(const std::string& clip) {
        ASSERT_TRUE(Clipboard::setText(clip));
        key(SDLK_v, KMOD_LCTRL);
    }
    // Counts only change notices from id 7; three commits give 3.
    int changes() const {
        int n = 0;
        for (auto [id, code] : dialog.commands) n += id == 7 && code == CEditBox::kNotifyChange;
        return n;
    }
};

TEST_F(EditBoxTest, TypedAsciiAndKoreanCommitsAreInserted) {
    // A key-down alone inserts nothing, and only text events add characters, so the three commits
    // that follow give exactly three notices.
    key('h');
    text("h");
    text("i");
    text("안녕");
    EXPECT_EQ(edit.text(), "hi안녕");
    EXPECT_EQ(changes(), 3);
}

TEST_F(EditBoxTest, TheCompositionIsDrawnAtTheCaretThenReplacedByTheCommit) {
    text("a");
    // Starts just right of "a": the 2-pixel inner margin, the measured width of "a", then one more
    // pixel.
    const Rect after =
        Rect{onPage.left + 2 + font->measure("a") + 1, onPage.top, onPage.right, onPage.bottom};
    const int before = countNot(after, kWhite);  // the caret only
    editing("ㅁ");
    EXPECT_EQ(edit.composition(), "ㅁ");
    EXPECT_EQ(edit.text(), "a");
    const int composing = countNot(after, kWhite);
    // The text is still "a", but more than ten extra pixels are inked, so the composition is
    // painted at the caret without being part of the text.
    EXPECT_GT(composing, before + 10);
    editing("마");
    // Each pair's flag marks an editing event (true) or a commit (false); here 마 is committed
    // before the empty composition that closes it.
    textBatch({{false, "마"}, {true, ""}});
    EXPECT_EQ(edit.text(), "a마");
    EXPECT_EQ(edit.composition(), "");
    // The committed syllable is drawn without the composition's underline.
    EXPECT_GT(countNot(after, kWhite), before);
}

TEST_F(EditBoxTest, EditingKeysBelongToTheInputMethodWhileComposing) {
    text("ab");
    editing("가");
    for (SDL_Keycode k : {SDLK_BACKSPACE, SDLK_LEFT, SDLK_HOME, SDLK_DELETE, SDLK_RETURN, SDLK_ESCAPE})
        key(k);
    EXPECT_EQ(edit.text(), "ab");
    EXPECT_EQ(edit.buffer().caret(), 2u);
    EXPECT_EQ(dialog.commands.size(), 1u);  // the one change of "ab" only
    // Once the composition is closed and 가 is committed, the box holds "ab가", and Backspace
    // removes the whole three-byte syllable.
    textBatch({{true, ""}, {false, "가"}});
    key(SDLK_BACKSPACE);
    EXPECT_EQ(edit.text(), "ab");
}

TEST_F(EditBoxTest, ASyllableCommittedAfterTheKeyThatEndedItGoesFirst) {
    // ibus-hangul under SDL 2.26: "/" arrives while 마 is still composing.
    editing("ㅁ");
    editing("마");
    key('/');
    // "/" is committed before 마 even though its key came later, and the box still places 마 first,
    // giving "마/".
    textBatch({{false, "/"}, {true, ""}, {false, "마"}});
    EXPECT_EQ(edit.text(), "마/");
    // A correct input method commits first; nothing is doubled.
    editing("가");
    // Here the commit comes before the composition ends, so the order is kept as it arrives: "마/가
    // ".
    textBatch({{false, "가"}, {true, ""}, {false, " "}});
    EXPECT_EQ(edit.text(), "마/가 ");
    // The same syllable typed again later is not swallowed.
    editing("마");
    key(' ');
    textBatch({{false, " "}, {true, ""}, {false, "마"}});
    // A later, separate commit of the same syllable is a new insertion: "마/가 마 " becomes "마/가 마
    // 마".
    text("마");
    EXPECT_EQ(edit.text(), "마/가 마 마");
}

TEST_F(EditBoxTest, ALongCommitSplitIntoPiecesIsJoinedBeforeTheLimit) {
    edit.setMaxBytes(30);
    // 20 syllables: 60 UTF-8 bytes, SDL sends them as pieces of 30, 30.
    std::string long20;
    for (int i = 0; i < 20; ++i) long20 += "가";
    // Both pieces arrive in one batch, and the single notice below shows they were inserted as one
    // text.
    textBatch({{false, long20.substr(0, 30)}, {false, long20.substr(30)}});
    EXPECT_EQ(edit.text(), long20.substr(0, 45));  // 15 syllables are 30 CP949 bytes
    EXPECT_EQ(changes(), 1);
}

TEST_F(EditBoxTest, TheLimitStopsAtAKoreanBoundary) {
    edit.setMaxBytes(5);
    text("abc");
    text("가");
    text("나");  // 5 bytes used: nothing fits
    // The 5-byte limit is already full after "abc가", so even a one-byte letter is refused.
    text("d");
    EXPECT_EQ(edit.text(), "abc가");
    edit.setText("abcd");
    text("가");  // one byte left
    EXPECT_EQ(edit.text(), "abcd");
}

TEST_F(EditBoxTest, ShiftArrowsAndTheMouseSelectForDeletion) {
    text("hello");
    // From the caret at 5, two Shift+Left presses select the last two letters.
    key(SDLK_LEFT, KMOD_LSHIFT);
    key(SDLK_LEFT, KMOD_LSHIFT);
    EXPECT_EQ(edit.buffer().selectedText(), "lo");
    key(SDLK_DELETE);
    EXPECT_EQ(edit.text(), "hel");
    key(SDLK_HOME, KMOD_LSHIFT);  // caret at 3: home selects back to 0
    EXPECT_EQ(edit.buffer().selectedText(), "hel");
    // Typing replaces the selection instead of inserting beside it.
    text("x");
    EXPECT_EQ(edit.text(), "x");
    edit.setText("abcdef");
    // Drag from before "a" to past "f" on the page.
    const int y = onPage.top + 8;
    // x = left + 2 is where the text starts, before "a".
    mouse(SDL_MOUSEBUTTONDOWN, onPage.left + 2, y);
    // The drag ends at the measured width of "abc", the boundary after "c".
    mouse(SDL_MOUSEMOTION, onPage.left + 2 + font->measure("abc"), y);
    mouse(SDL_MOUSEBUTTONUP, onPage.left + 2 + font->measure("abc"), y);
    EXPECT_EQ(edit.buffer().selectedText(), "abc");
    key(SDLK_BACKSPACE);
    EXPECT_EQ(edit.text(), "def");
    key(SDLK_END);
    // End leaves the caret after "f" with no selection, so Backspace removes one letter.
    key(SDLK_BACKSPACE);
    EXPECT_EQ(edit.text(), "de");
}

TEST_F(EditBoxTest, AReadOnlyBoxRefusesEditsAndTakesNoTextInput) {
    edit.setText("fixed");
    edit.setReadOnly(true);
    // Making the focused box read-only turns text input off at once.
    EXPECT_FALSE(host.textInputActive());
    text("x");
    editing("가");
    key(SDLK_BACKSPACE);
    key(SDLK_HOME, KMOD_LSHIFT);
    EXPECT_EQ(edit.text(), "fixed");
    EXPECT_EQ(edit.composition(), "");
    EXPECT_EQ(edit.buffer().selectedText(), "fixed");  // selection still works
}

TEST_F(EditBoxTest, EnterAndEscapeNotifyTheParent) {
    key(SDLK_RETURN);
    key(SDLK_ESCAPE);
    // In a single-line box, Enter and Escape send notices instead of editing.
    EXPECT_EQ(dialog.commands,
              (std::vector<std::pair<int, int>>{{7, CEditBox::kNotifyEnter}, {7, CEditBox::kNotifyEscape}}));
    edit.setMultiLine(true);
    // With multi-line and want-return both set, Enter inserts "\n".
    edit.setWantReturn(true);
    text("a");
    key(SDLK_RETURN);
    text("b");
    EXPECT_EQ(edit.text(), "a\nb");
}

TEST_F(EditBoxTest, TextInputFollowsTheFocus) {
    EXPECT_TRUE(host.textInputActive());
    // The input-method rectangle starts at the caret: first the 2-pixel margin, then after "abc"
    // its measured width further right.
    EXPECT_EQ(host.textInputRect().left, onPage.left + 2);
    text("abc");
    EXPECT_EQ(host.textInputRect().left, onPage.left + 2 + font->measure("abc"));
    editing("가");
    // When the focus moves to the dialog, text input stops.
    host.windows().setFocus(&dialog);
    EXPECT_FALSE(host.textInputActive());
    EXPECT_EQ(edit.text(), "abc가");  // the open composition is kept
    edit.setFocus();
    EXPECT_TRUE(host.textInputActive());
    // Destroying the box while it has the focus also turns text input off.
    edit.destroy();
    EXPECT_FALSE(host.textInputActive());
}

// --- The clipboard ---------------------------------------------------------------

TEST_F(EditBoxTest, CopyAndCutPutTheSelectionOnTheClipboard) {
    edit.setText("hello 세계");
    // Offsets are bytes: "hello " is 6 bytes, so 6 to the end selects "세계".
    edit.select(6, edit.text().size());
    key(SDLK_c, KMOD_LCTRL);
    EXPECT_EQ(Clipboard::text(), "세계");
    EXPECT_EQ(edit.text(), "hello 세계");
    edit.select(0, 5);
    // Right Ctrl cuts just as left Ctrl does.
    key(SDLK_x, KMOD_RCTRL);
    EXPECT_EQ(Clipboard::text(), "hello");
    EXPECT_EQ(edit.text(), " 세계");
    // Without a selection the clipboard keeps what it had.
    key(SDLK_c, KMOD_LCTRL);
    EXPECT_EQ(Clipboard::text(), "hello");
    // The pasted text replaces the selection.
    edit.select(1, edit.text().size());
    key(SDLK_v, KMOD_LCTRL);
    EXPECT_EQ(edit.text(), " hello");
}

TEST_F(EditBoxTest, APasteIsHeldToTheLimitInCodePageBytes) {
    struct Case {
        const char* name;
        const char* before;
        size_t limit;
        bool multiLine;
        const char* clip;
        const char* after;
    };
    // A limit of 0 means no limit. In the last case "\n" costs a byte: "a", "\n" and "b" fill 3,
    // so "c" is dropped.
    const Case cases[] = {
        {"fits whole", "ab", 10, false, "cd", "abcd"},
        {"cut at the limit", "ab", 5, false, "cdefg", "abcde"},
        {"a Korean character is two bytes", "a", 4, false, "가나다", "a가"},
        {"nothing fits", "abcd", 4, false, "x", "abcd"},
        {"single line takes the first line", "", 0, false, "first\r\nsecond", "first"},
        {"a leading line end gives nothing", "k", 0, false, "\nsecond", "k"},
        {"multi-line keeps lines, drops carriage returns", "", 0, true, "a\r\nb", "a\nb"},
        {"multi-line counts its line ends", "", 3, true, "a\nbc", "a\nb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Mode, limit and text are all reset on each pass, so no case inherits the previous one's
        // state.
        edit.setMultiLine(c.multiLine);
        edit.setMaxBytes(c.limit);
        edit.setText(c.before);
        paste(c.clip);
        EXPECT_EQ(edit.text(), c.after);
    }
}

TEST_F(EditBoxTest, AReadOnlyBoxOnlyCopies) {
    edit.setText("fixed");
    edit.setReadOnly(true);
    edit.select(0, 5);
    // The clipboard is primed so that a refused cut shows: it must still read "other".
    Clipboard::setText("other");
    key(SDLK_v, KMOD_LCTRL);
    key(SDLK_x, KMOD_LCTRL);
    EXPECT_EQ(edit.text(), "fixed");
    EXPECT_EQ(Clipboard::text(), "other");
    key(SDLK_c, KMOD_LCTRL);
    EXPECT_EQ(Clipboard::text(), "fixed");
}

TEST_F(EditBoxTest, CutAndPasteWaitWhileComposing) {
    edit.setText("ab");
    edit.select(0, 2);
    Clipboard::setText("zz");
    editing("가");
    // Paste and cut during a composition change neither the text nor the clipboard.
    key(SDLK_v, KMOD_LCTRL);
    key(SDLK_x, KMOD_LCTRL);
    EXPECT_EQ(edit.text(), "ab");
    EXPECT_EQ(Clipboard::text(), "zz");
}

TEST(EditBoxInputRect, IsSetOnlyWhenTheCaretMoves) {
    EventLoop loop;
    WindowManager windows(loop);
    std::vector<Rect> calls;
    // Each call of the hook is recorded, and an "off" call is stored as all -1, so the count of
    // entries is the count of calls.
    windows.setTextInputHook([&](bool on, const Rect& r) { calls.push_back(on ? r : Rect{-1, -1, -1, -1}); });
    auto font = Font::open("굴림", 12);
    ASSERT_TRUE(font);
    CEditBox edit;
    ASSERT_TRUE(edit.create(windows.desktop(), Rect::ofSize(0, 0, 100, 20)));
    edit.setFont(font.get());
    edit.setFocus();
    // Focusing the box gives the first and only call so far.
    ASSERT_EQ(calls.size(), 1u);
    windows.textEditing("가", 1, 0);  // a composition does not move the caret
    windows.keyDown({kKeyHome});      // ignored while composing
    EXPECT_EQ(calls.size(), 1u);
    windows.textInput("가");
    // A commit moves the caret, so the rectangle is set a second time.
    EXPECT_EQ(calls.size(), 2u);
    windows.keyDown({kKeyEnd});  // already at the end
    EXPECT_EQ(calls.size(), 2u);
}

TEST(EditBoxMultiLine, UpAndDownKeepTheColumn) {
    EventLoop loop;
    WindowManager windows(loop);
    auto font = Font::open("굴림체", 12);
    ASSERT_TRUE(font);
    CEditBox edit;
    ASSERT_TRUE(edit.create(windows.desktop(), Rect::ofSize(0, 0, 200, 60)));
    edit.setFont(font.get());
    edit.setMultiLine(true);
    // Byte offsets: "abcd" is 0 to 4, "ef" 5 to 7, and "ghijk" starts at 8.
    edit.setText("abcd\nef\nghijk");
    edit.select(2, 2);  // after "ab"
    edit.setFocus();
    // "ef" is shorter than column 2, so Down clamps to its end, 7. The second Down returns to the
    // original column 2: 8 + 2 = 10.
    windows.keyDown({kKeyDown});
    EXPECT_EQ(edit.buffer().caret(), 7u);  // end of "ef"
    windows.keyDown({kKeyDown});
    EXPECT_EQ(edit.buffer().caret(), 10u);  // after "gh"
    // Shift+Up from 10 lands on 7, the end of "ef", and selects from 7 to 10: "\ngh".
    windows.keyDown({kKeyUp, 0, kModShift});
    EXPECT_EQ(edit.buffer().selectedText(), "\ngh");
}

}  // namespace
}  // namespace zembla
