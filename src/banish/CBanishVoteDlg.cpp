/*
 * The banish proposal dialog: a target list from BanishProposal::targets, an editable reason list,
 * OK and Cancel. OK runs BanishProposal::check, shows any refusal, asks for confirmation, sends
 * the proposal and ends with kIdOk. Messages and the confirmation go through the services_
 * callbacks when they are set, and otherwise through the dialog's own windows.
 */
#include "banish/CBanishVoteDlg.h"

#include "banish/CBanishConfirmDlg.h"
#include "dialogs/CMessageDlg.h"
#include "model/session/SessionState.h"
#include "platform/InputEvents.h"
#include "platform/WindowManager.h"
#include "protocol/Cp949.h"

namespace zembla {

namespace {
const Rect kTargetRect = Rect::ofSize(80, 128, 157, 16);
const Rect kReasonRect = Rect::ofSize(25, 177, 212, 16);
constexpr Point kOkAt = {33, 214}, kCancelAt = {139, 214};
}  // namespace

bool CBanishVoteDlg::open(WindowManager& windows, const Rect& over) {
    if (!createOver(windows, over, kBackground, kPlainWidth, kPlainHeight)) return false;
    const SessionState& session = services_.session;
    // targets_ keeps the same order as the list items, so ok() can map the selected index straight
    // into it.
    targets_ = BanishProposal::targets(services_.room);
    // Each control's creation comes before "&& ok", so every control is attempted even after an
    // earlier one fails.
    bool ok = addButton(ok_, kIdOk, kOkAt, kOkImage, "추방 투표 요청");
    ok = addButton(cancel_, kIdCancel, kCancelAt, kCancelImage, "취소") && ok;
    target_.setFont(&font());
    ok = target_.create(*this, kTargetRect, true, kIdTarget) && ok;
    for (const BanishTarget& t : targets_)
        target_.addItem(Cp949::toUtf8String(session.displayName(t.nickname)));
    reason_.setFont(&font());
    reason_.setMaxBytes(BanishProposal::kReasonMax);
    ok = reason_.create(*this, kReasonRect, true, kIdReason) && ok;
    for (std::string_view r : BanishProposal::kReasons) reason_.addItem(r);
    target_.setFocus();
    return ok;
}

bool CBanishVoteDlg::onKeyDown(const KeyEvent& e) {
    // Escape anywhere in the dialog ends it as Cancel; any other key is left unhandled.
    if (e.key != kKeyEscape) return false;
    end(kIdCancel);
    return true;
}

void CBanishVoteDlg::onCommand(int id, int notifyCode, Window*) {
    if (id == kIdOk && notifyCode == CMyButton::kNotifyClicked) ok();
    if (id == kIdCancel && notifyCode == CMyButton::kNotifyClicked) end(kIdCancel);
    // Escape inside the reason box arrives as a notification and also cancels.
    if (id == kIdReason && notifyCode == CEditBox::kNotifyEscape) end(kIdCancel);
}

void CBanishVoteDlg::ok() {
    const int picked = target_.selected();
    // No selection (-1) or an index out of range gives nullptr, which check receives as it is.
    const BanishTarget* target =
        picked >= 0 && size_t(picked) < targets_.size() ? &targets_[size_t(picked)] : nullptr;
    const std::string reason = reason_.text();
    const BanishProposal::Check check =
        BanishProposal::check(target, reason, services_.room, services_.room.people());
    // On any verdict but Confirm the text is shown and the dialog stays open, except for
    // RefuseAndClose.
    if (check.verdict != BanishProposal::Verdict::Confirm) {
        tell(check.text);
        if (check.verdict == BanishProposal::Verdict::RefuseAndClose) end(kIdCancel);
        return;
    }
    SessionState& session = services_.session;
    // Declining the confirmation keeps this dialog open, so the choice can be changed.
    if (!confirm(Cp949::toUtf8String(session.displayName(target->nickname)))) return;
    // The proposal goes out on the session's game slot.
    zembla::sendMessage(services_.sink, session.gameSlot,
                        BanishProposal::message(services_.room.info().room, session.localUser.userId.view(),
                                                *target, reason));
    end(kIdOk);
}

void CBanishVoteDlg::tell(std::string_view text) {
    if (services_.showMessage)
        services_.showMessage(text);
    else if (manager())
        ShowMessage(*manager(), text, &font());
}

bool CBanishVoteDlg::confirm(std::string_view nickname) {
    if (services_.confirm) return services_.confirm(nickname);
    // With no window manager the proposal counts as not confirmed.
    if (!manager()) return false;
    CBanishConfirmDlg dialog(font(), nickname);
    // The confirm dialog opens over this dialog's rectangle, and only OK counts as yes.
    return dialog.open(*manager(), rect()) && dialog.runModal(*manager()) == kIdOk;
}

}  // namespace zembla
