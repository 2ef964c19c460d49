/*
 * Runs the event announcement as a modal dialog. show() checks the day mark, open() creates the
 * fixed-size window and its three buttons, the modal loop runs until a button, Escape or closing
 * ends it, and the window is destroyed before show() returns.
 */
#include "notices/CEvent_NoticeDlg.h"

#include "controls/SkinClickSound.h"
#include "platform/InputEvents.h"
#include "platform/WindowManager.h"

namespace zembla {

CEvent_NoticeDlg::CEvent_NoticeDlg(Font& font, DayMark& mark, std::function<void(std::string_view)> openPage)
    : font_(font), mark_(mark), openPage_(std::move(openPage)) {}

CEvent_NoticeDlg::~CEvent_NoticeDlg() {
    destroy();
}

bool CEvent_NoticeDlg::show(WindowManager& windows, const Rect& over, bool force) {
    // Checked before any window is made, so a skipped day creates nothing.
    if (!force && mark_.hiddenToday()) return false;
    if (!open(windows, over)) return false;
    windows.runModal(*this, state_);
    destroy();
    return true;
}

bool CEvent_NoticeDlg::open(WindowManager& windows, const Rect& over) {
    if (!create(windows.desktop(), Rect::ofSize(0, 0, kWidth, kHeight))) return false;
    setBackground(kBackground);
    setDraggable(false);
    centreOn(over);
    // A fresh state, so a dialog opened again does not start out ended.
    state_ = ModalState{};
    bool ok = true;
    auto button = [&](CMyButton& b, int id, Point at, std::string_view image, std::string_view label) {
        // create() comes before && ok, so every button is still created after an earlier one
        // failed.
        ok = b.create(*this, Rect::ofSize(at.x, at.y, 110, 24), true, id) && ok;
        // When the button image does not load, the label text is shown instead.
        if (!b.setImage(image, 4, SkinClickSound::kDefault)) b.setFallbackText(label, &font_);
    };
    button(notToday_, kIdNotToday, {5, 329}, kNotTodayImage, "오늘 하루 안보기");
    button(close_, kIdClose, {477, 326}, kCloseImage, "닫기");
    button(eventInfo_, kIdEventInfo, {315, 129}, kEventInfoImage, "이벤트 자세히 보기");
    return ok;
}

bool CEvent_NoticeDlg::onKeyDown(const KeyEvent& e) {
    if (e.key != kKeyEscape) return false;
    SkinClickSound::play();
    // Escape ends like the close button, without marking the day.
    EventLoop::endModal(state_, kIdClose);
    return true;
}

void CEvent_NoticeDlg::onCommand(int id, int notifyCode, Window*) {
    if (notifyCode != CMyButton::kNotifyClicked) return;
    // The mark is stored and the page opened before the loop ends; each of the three buttons ends
    // it with its own id.
    if (id == kIdNotToday) mark_.markToday(true);
    if (id == kIdEventInfo && openPage_) openPage_(kEventPage);
    if (id == kIdNotToday || id == kIdClose || id == kIdEventInfo) EventLoop::endModal(state_, id);
}

}  // namespace zembla
