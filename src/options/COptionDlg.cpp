/*
 * Builds the options dialog's controls from OptionsForm's starting values, runs them in a nested
 * modal loop, and turns OK into one OptionsForm::accept call with the control states and the
 * edited mute rows. The mute rows live in rows_ and are flipped in place as list rows are clicked,
 * so the list's rows and rows_ share one order and index. Each way out goes through end, which
 * only records the code in state_ for the modal loop to see.
 */
#include "options/COptionDlg.h"

#include "controls/SkinClickSound.h"
#include "controls/SkinImage.h"
#include "platform/InputEvents.h"
#include "platform/WindowManager.h"

namespace zembla {

namespace {

constexpr int kBoxWidth = 110, kBoxHeight = 15;
constexpr int kButtonWidth = 80, kButtonHeight = 28;
const Rect kMuteListRect = Rect::ofSize(35, 192, 290, 90);
constexpr int kMuteColumnWidth = 130;
constexpr int kIconSize = 15;
constexpr uint16_t kWhite = 0x7FFF;
constexpr uint16_t kListGround = 0x739C;  // 0xE0E0E0
constexpr uint16_t kListText = 0x2529;    // 0x484848

}  // namespace

COptionDlg::COptionDlg(Font& font, OptionsForm& form) : font_(font), form_(form) {}

COptionDlg::~COptionDlg() {
    destroy();
}

bool COptionDlg::open(WindowManager& windows, const Rect& over) {
    // A failed create returns before any state changes, and DoModal then reports kQuitCode.
    if (!create(windows.desktop(), Rect::ofSize(0, 0, kWidth, kHeight))) return false;
    setBackground(kBackground);
    centreOn(over);
    // Clears any ended flag and code left in state_ from an earlier run.
    state_ = ModalState{};
    // Outside a game room this is empty, so the mute list gets no rows.
    rows_ = form_.initialMuteRows();
    return build();
}

int COptionDlg::DoModal(WindowManager& windows, const Rect& over) {
    if (!open(windows, over)) return EventLoop::kQuitCode;
    const int code = windows.runModal(*this, state_);
    destroy();
    return code;
}

bool COptionDlg::build() {
    const OptionValues v = form_.initialValues();
    bool ok = true;
    auto box = [&](auto& b, int id, Point at, std::string_view image, std::string_view label, bool on) {
        b.setImage(image);
        b.setFont(&font_);
        b.setText(label);
        // create runs before the && ok, so every control is still created after an earlier one
        // fails, and build reports the failure only at its end.
        ok = b.create(*this, Rect::ofSize(at.x, at.y, kBoxWidth, kBoxHeight), true, id) && ok;
        b.setChecked(on);
    };
    box(effectsOff_, kIdEffectsOff, {35, 65}, kCheckImage, "효과음끄기", v.effectsOff);
    box(musicOff_, kIdMusicOff, {170, 65}, kCheckImage, "배경음끄기", v.musicOff);
    // Window mode starts checked exactly when fullScreen is false, and both radios are then put
    // into group 1.
    box(windowMode_, kIdWindowMode, {35, 115}, kRadioImage, "창모드", !v.fullScreen);
    box(fullScreen_, kIdFullScreen, {170, 115}, kRadioImage, "풀스크린", v.fullScreen);
    box(refuseInvitations_, kIdRefuseInvitations, {35, 165}, kCheckImage, "초대거부", v.refuseInvitations);
    box(refuseWhispers_, kIdRefuseWhispers, {170, 165}, kCheckImage, "귓말거부", v.refuseWhispers);
    windowMode_.setGroup(1);
    fullScreen_.setGroup(1);
    auto button = [&](CMyButton& b, int id, int x, std::string_view image, std::string_view label) {
        ok = b.create(*this, Rect::ofSize(x, 291, kButtonWidth, kButtonHeight), true, id) && ok;
        // When the button image does not load, the label is drawn as text instead.
        if (!b.setImage(image, 4, SkinClickSound::kDefault)) b.setFallbackText(label, &font_);
    };
    button(ok_, kIdOk, 52, kOkImage, "확인");
    button(cancel_, kIdCancel, 150, kCancelImage, "취소");
    return buildMuteList() && ok;
}

bool COptionDlg::buildMuteList() {
    muteList_.setFont(&font_);
    CListControl::Colours c;
    c.background = kListGround;
    c.text = kListText;
    muteList_.setColours(c);
    // Without the icon bitmap the list is still built, only with no icons. Icon 0 marks a heard
    // row and icon 1 a muted one.
    if (loadSkinBitmap(kMuteIcons, muteIcons_)) muteList_.setIcons(&muteIcons_, kIconSize, kWhite);
    muteList_.addColumn("ID", kMuteColumnWidth);
    for (const MuteRow& r : rows_) muteList_.addRow(r.nickname, r.muted ? 1 : 0);
    return muteList_.create(*this, kMuteListRect, true, kIdMuteList);
}

OptionValues COptionDlg::values() const {
    OptionValues v;
    v.effectsOff = effectsOff_.checked();
    v.musicOff = musicOff_.checked();
    // Only the full-screen radio is read, and window mode is implied by it being unchecked.
    v.fullScreen = fullScreen_.checked();
    v.refuseInvitations = refuseInvitations_.checked();
    v.refuseWhispers = refuseWhispers_.checked();
    return v;
}

bool COptionDlg::onKeyDown(const KeyEvent& e) {
    // Return acts as OK and Escape as Cancel, each with the click sound, and any other key is left
    // unhandled.
    if (e.key == kKeyReturn) {
        SkinClickSound::play();
        ok();
        return true;
    }
    if (e.key == kKeyEscape) {
        SkinClickSound::play();
        end(kIdCancel);
        return true;
    }
    return false;
}

void COptionDlg::onCommand(int id, int notifyCode, Window*) {
    if (id == kIdOk && notifyCode == CMyButton::kNotifyClicked) {
        ok();
    } else if (id == kIdCancel && notifyCode == CMyButton::kNotifyClicked) {
        end(kIdCancel);
    } else if (id == kIdMuteList && notifyCode == CListControl::kNotifyClick) {
        const int row = muteList_.selected();
        // A negative or out-of-range selection is ignored.
        if (row < 0 || row >= static_cast<int>(rows_.size())) return;
        rows_[row].muted = !rows_[row].muted;
        // The icon follows rows_ at once, but nothing reaches the seats until OK.
        muteList_.setIcon(row, rows_[row].muted ? 1 : 0);
    }
}

void COptionDlg::ok() {
    // accept runs before the loop is told to end, so its effects are complete when DoModal returns
    // kIdOk.
    form_.accept(values(), rows_);
    end(kIdOk);
}

void COptionDlg::end(int code) {
    EventLoop::endModal(state_, code);
}

void COptionDlg::onClose() {
    // The close box counts as Cancel.
    end(kIdCancel);
}

}  // namespace zembla
