/*
 * Runs the what's-new dialog modally: show() skips a marked day unless forced, open() creates the
 * window with OK, the day box and a text pane holding the server's text, and every way of ending
 * goes through ok(), which stores the box's state in the shared day mark before ending the loop.
 */
#include "notices/CWhatsNewDlg.h"

#include "controls/SkinClickSound.h"
#include "platform/InputEvents.h"
#include "platform/WindowManager.h"

namespace zembla {

namespace {
constexpr Rgb kPaneGround{0xEB, 0xEB, 0xEB};
constexpr Rgb kPaneText{0x57, 0x57, 0x57};
}  // namespace

CWhatsNewDlg::CWhatsNewDlg(Font& font, DayMark& mark) : font_(font), mark_(mark) {}

CWhatsNewDlg::~CWhatsNewDlg() {
    destroy();
}

bool CWhatsNewDlg::show(WindowManager& windows, const Rect& over, std::string_view text, bool force) {
    if (!force && mark_.hiddenToday()) return false;
    if (!open(windows, over, text)) return false;
    windows.runModal(*this, state_);
    destroy();
    return true;
}

bool CWhatsNewDlg::open(WindowManager& windows, const Rect& over, std::string_view text) {
    if (!create(windows.desktop(), Rect::ofSize(0, 0, kWidth, kHeight))) return false;
    setBackground(kBackground);
    centreOn(over);
    state_ = ModalState{};
    // ok collects each create() result; && ok stays after the call so every control is still
    // created.
    bool ok = ok_.create(*this, Rect::ofSize(131, 166, 80, 28), true, kIdOk);
    if (!ok_.setImage(kOkImage, 4, SkinClickSound::kDefault)) ok_.setFallbackText("확인", &font_);
    // Image, font and text are set before create().
    notToday_.setImage(kCheckImage);
    notToday_.setFont(&font_);
    notToday_.setText("오늘 하루 동안 이 창 열지 않기");
    ok = notToday_.create(*this, Rect::ofSize(139, 216, 180, 15), true, kIdNotToday) && ok;
    pane_.setFont(&font_);
    pane_.setBackground(kPaneGround);
    ok = pane_.create(*this, Rect::ofSize(14, 47, 294, 110), true, kIdText) && ok;
    pane_.append(text, kPaneText);
    // Appending leaves the pane at its end, so it is scrolled back to the first line.
    pane_.scrollToTop();
    return ok;
}

void CWhatsNewDlg::ok() {
    // An unticked box clears the mark, so the dialog shows again later today.
    mark_.markToday(notToday_.checked());
    EventLoop::endModal(state_, kIdOk);
}

bool CWhatsNewDlg::onKeyDown(const KeyEvent& e) {
    if (e.key != kKeyReturn && e.key != kKeyEscape) return false;
    // Enter and Escape both close like OK, so the box is honoured either way.
    SkinClickSound::play();
    ok();
    return true;
}

void CWhatsNewDlg::onCommand(int id, int notifyCode, Window*) {
    if (id == kIdOk && notifyCode == CMyButton::kNotifyClicked) ok();
}

}  // namespace zembla
