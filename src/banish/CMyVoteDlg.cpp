/*
 * Builds the vote dialog for a banish proposal and turns every way out of it into one answer. open
 * creates the window, resets the countdown, adds the agree and disagree buttons and the two text
 * boxes, starts the tick timer and focuses the agree button. Return, Escape, the buttons, Escape
 * inside either text box, closing the window and a countdown that runs out all go through answer,
 * which sends MsgBanishVoteAnswer, stops the timer and ends the dialog.
 */
#include "banish/CMyVoteDlg.h"

#include "model/session/SessionState.h"
#include "platform/InputEvents.h"
#include "protocol/LobbyMessages.h"

namespace zembla {

namespace {
const Rect kTargetRect = Rect::ofSize(84, 52, 151, 16);
const Rect kReasonRect = Rect::ofSize(28, 97, 208, 71);
}  // namespace

bool CMyVoteDlg::open(WindowManager& windows, const Rect& over, std::string_view nickname,
                      std::string_view reason) {
    if (!createOver(windows, over, kBackground, kPlainWidth, kPlainHeight)) return false;
    // A fresh VoteCountdown gives a reopened dialog its full time again.
    countdown_ = VoteCountdown{};
    // Each later call comes before "&& ok", so every control is still added after an earlier one
    // fails.
    bool ok = addButton(agree_, kIdOk, {33, 214}, kAgreeImage, "추방 찬성");
    ok = addButton(disagree_, kIdCancel, {139, 214}, kDisagreeImage, "추방 반대") && ok;
    ok = addTextBox(target_, kIdTarget, kTargetRect, kWhiteBox, false, nickname) && ok;
    ok = addTextBox(reason_, kIdReason, kReasonRect, kWhiteBox, true, reason) && ok;
    setTimer(kCountdownTimer, VoteCountdown::kTickMs);
    agree_.setFocus();
    return ok;
}

bool CMyVoteDlg::onKeyDown(const KeyEvent& e) {
    if (e.key != kKeyReturn && e.key != kKeyEscape) return false;
    answer(e.key == kKeyReturn);
    return true;
}

void CMyVoteDlg::onCommand(int id, int notifyCode, Window*) {
    if (notifyCode == CMyButton::kNotifyClicked && (id == kIdOk || id == kIdCancel)) answer(id == kIdOk);
    if ((id == kIdTarget || id == kIdReason) && notifyCode == CEditBox::kNotifyEscape) answer(false);
}

void CMyVoteDlg::onTimer(uint32_t id) {
    // Only a tick that countdown_ reports as true goes on to agree and post the notice.
    if (id != kCountdownTimer || ended() || !countdown_.tick()) return;
    answer(true);
    if (services_.notice) services_.notice(kTimeoutNotice);
}

void CMyVoteDlg::answer(bool agree) {
    // This guard keeps a second path, such as a late tick or a close after a click, from sending a
    // second answer.
    if (ended()) return;
    MsgBanishVoteAnswer m;
    m.value = agree ? 1 : 0;
    zembla::sendMessage(services_.sink, services_.session.gameSlot, m);
    killTimer(kCountdownTimer);
    end(agree ? kIdOk : kIdCancel);
}

void CMyVoteDlg::onDestroy() {
    killTimer(kCountdownTimer);
}

}  // namespace zembla
