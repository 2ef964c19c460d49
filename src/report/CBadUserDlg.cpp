/*
 * Builds and runs the bad-user report dialog. open() creates the buttons, the own-nickname box,
 * the candidate combo, the reason box and the notify toggle. onCommand routes clicks and Escape.
 * ok() checks the pick and the reason, asks for confirmation and fills choice_ before ending the
 * dialog.
 */
#include "report/CBadUserDlg.h"

#include "dialogs/CMessageDlg.h"
#include "platform/InputEvents.h"
#include "platform/WindowManager.h"
#include "report/CBadUserWarningDlg.h"

namespace zembla {

namespace {
const Rect kMyNicknameRect = Rect::ofSize(130, 148, 200, 16);
const Rect kComboRect = Rect::ofSize(128, 169, 202, 18);
constexpr int kComboDropRows = 4;  // the drop-down is 64 pixels taller than the box
const Rect kReasonRect = Rect::ofSize(130, 198, 200, 36);
const Rect kNotifyRect = Rect::ofSize(115, 240, 220, 13);
constexpr Point kOkAt = {86, 299}, kCancelAt = {192, 299};
}  // namespace

// Each control's result is combined as `create && ok`, so a failed create does not skip the
// remaining ones, yet open still returns false.
bool CBadUserDlg::open(WindowManager& windows, const Rect& over, std::string_view myNickname,
                       std::vector<ReportableUser> candidates) {
    if (!createOver(windows, over, kBackground, kPlainWidth, kPlainHeight)) return false;
    candidates_ = std::move(candidates);
    // Clears any choice left from an earlier run of the same dialog object.
    choice_ = BadUserChoice{};
    bool ok = addButton(ok_, kIdOk, kOkAt, kOkImage, "신 고");
    ok = addButton(cancel_, kIdCancel, kCancelAt, kCancelImage, "취소") && ok;
    ok = addTextBox(myNickname_, kIdMyNickname, kMyNicknameRect, kWhiteBox, false, myNickname) && ok;
    combo_.setFont(&font());
    combo_.setMaxVisibleRows(kComboDropRows);
    ok = combo_.create(*this, kComboRect, true, kIdCandidates) && ok;
    // Row 0 is the prompt, so combo row i stands for candidates_[i-1]; ok() depends on this
    // offset.
    combo_.addItem(kPrompt);
    for (const ReportableUser& u : candidates_) combo_.addItem(u.nickname);
    combo_.select(0);
    reason_.setFont(&font());
    reason_.setMultiLine(true);
    reason_.setMaxBytes(BadUserReport::kReasonMax);
    ok = reason_.create(*this, kReasonRect, true, kIdReason) && ok;
    notify_.setImage(kCheckImage);
    notify_.setFont(&font());
    notify_.setText(kNotifyLabel);
    ok = notify_.create(*this, kNotifyRect, true, kIdNotify) && ok;
    combo_.setFocus();
    return ok;
}

bool CBadUserDlg::onKeyDown(const KeyEvent& e) {
    if (e.key != kKeyEscape) return false;
    end(kIdCancel);
    return true;
}

void CBadUserDlg::onCommand(int id, int notifyCode, Window*) {
    if (id == kIdOk && notifyCode == CMyButton::kNotifyClicked) ok();
    if (id == kIdCancel && notifyCode == CMyButton::kNotifyClicked) end(kIdCancel);
    // The toggle's state is copied into choice_ at each click rather than read at OK.
    if (id == kIdNotify && notifyCode == ToggleButton::kNotifyClicked) choice_.notify = notify_.checked();
    if (id == kIdReason && notifyCode == CEditBox::kNotifyEscape) end(kIdCancel);
}

void CBadUserDlg::ok() {
    const int picked = combo_.selected();
    // With 3 candidates, row 2 gives candidates_[1]; the prompt row 0, or any value outside 1..3,
    // gives null, and okRefusal receives it.
    const ReportableUser* chosen =
        picked > 0 && size_t(picked) <= candidates_.size() ? &candidates_[size_t(picked) - 1] : nullptr;
    const std::string reason = reason_.text();
    if (const std::optional<std::string_view> refusal = BadUserReport::okRefusal(chosen, reason)) {
        refuse(*refusal);
        return;
    }
    choice_.user = *chosen;
    choice_.reason = reason;
    // A declined warning ends the dialog as a cancel, even though choice_ is already filled in.
    end(confirm() ? kIdOk : kIdCancel);
}

void CBadUserDlg::refuse(std::string_view text) {
    // An injected message service wins; without one and without a manager, the refusal is not
    // shown at all.
    if (services_.showMessage)
        services_.showMessage(text);
    else if (manager())
        ShowMessage(*manager(), text, &font());
}

bool CBadUserDlg::confirm() {
    // Without an injected callback or a manager this returns false, so the dialog ends as a
    // cancel; otherwise only OK in the modal warning confirms.
    if (services_.confirm) return services_.confirm();
    if (!manager()) return false;
    CBadUserWarningDlg warning(font());
    return warning.open(*manager(), rect()) && warning.runModal(*manager()) == kIdOk;
}

}  // namespace zembla
