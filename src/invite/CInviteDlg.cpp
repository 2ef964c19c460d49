/*
 * Builds and runs the room's invitation window. create makes a desktop-level window, and build
 * adds the tab, invite and cancel buttons, the two list views and the text edit. Ticks in either
 * list and list reloads come back through ticksChanged, which rebuilds the summary of ticked
 * waiting users from send_ and repaints. Sending, and the open and close bookkeeping, go through
 * InviteSend. The Hooks, when set, give focus back to the room and show refusals; otherwise the
 * message dialog is used.
 */
#include "invite/CInviteDlg.h"

#include "app/SharedSprites.h"
#include "controls/SkinClickSound.h"
#include "dialogs/CMessageDlg.h"
#include "model/session/SessionState.h"
#include "platform/Font.h"
#include "platform/InputEvents.h"
#include "platform/WindowManager.h"
#include "protocol/Cp949.h"

namespace zembla {

namespace {
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kEditGround = 0x739C;  // 0xE0E0E0
const Rect kSummaryBox = {15, 61, 368, 83};
const Rect kWaitingRect = Rect::ofSize(10, 139, 385, 121);
const Rect kAllRect = Rect::ofSize(10, 40, 385, 220);
const Rect kTextRect = Rect::ofSize(15, 114, 334, 16);
}  // namespace

CInviteDlg::CInviteDlg(Font& font, InviteSend& send, InviteLists& lists, const SessionState& session)
    : font_(font),
      send_(send),
      lists_(lists),
      session_(session),
      waiting_(lists, session, InviteLists::Which::Waiting),
      all_(lists, session) {}

CInviteDlg::~CInviteDlg() {
    destroy();
}

bool CInviteDlg::create(WindowManager& windows, SharedSprites* sprites, const Rect& over) {
    // The window hangs off the desktop rather than the room screen and stays hidden until
    // showInvitation; centreOn places it over the given rect.
    if (!Window::create(windows.desktop(), Rect::ofSize(0, 0, kWidth, kHeight), false)) return false;
    setBackground(kBackground);
    centreOn(over);
    return build(sprites);
}

bool CInviteDlg::build(SharedSprites* sprites) {
    bool ok = true;
    // Each create runs before the && with ok, so one failed control does not stop the later ones
    // and ok ends false if any failed. A button whose image cannot be set shows its label in the
    // dialog's font instead.
    auto button = [&](CMyButton& b, int id, Point at, std::string_view image, std::string_view label) {
        ok = b.create(*this, Rect::ofSize(at.x, at.y, 80, 28), true, id) && ok;
        if (!b.setImage(image, 4, SkinClickSound::kDefault)) b.setFallbackText(label, &font_);
    };
    button(waitingTab_, kIdWaitingTab, {247, 8}, kWaitingTabImage, "대기실");
    button(allTab_, kIdAllTab, {312, 8}, kAllTabImage, "전체");
    button(invite_, kIdInvite, {109, 271}, kInviteImage, "게임초대");
    button(cancel_, kIdClose, {207, 271}, kCancelImage, "취소");
    // Both lists share one tick-box sprite file. Without SharedSprites every sprite is null and
    // the views fall back to plain fills and outlines.
    const xSprite* buttons = sprites ? sprites->get("InviteUserListBackBtn.spr") : nullptr;
    ok = waiting_.create(*this, kWaitingRect, kIdWaitingList, &font_,
                         {sprites ? sprites->get("InviteUserListBack.spr") : nullptr, buttons}) &&
         ok;
    ok = all_.create(*this, kAllRect, kIdAllList, &font_,
                     {sprites ? sprites->get("InviteAllUserListBack.spr") : nullptr, buttons}) &&
         ok;
    CEditBox::Colours colours;
    colours.background = kEditGround;
    text_.setFont(&font_);
    text_.setColours(colours);
    text_.setMaxBytes(kTextMaxBytes);
    ok = text_.create(*this, kTextRect, true, kIdText) && ok;
    // Starting on the waiting tab also sets which list and whether the edit is visible, and fills
    // the summary.
    selectTab(InviteLists::Which::Waiting);
    return ok;
}

void CInviteDlg::toggleInvitation() {
    if (isVisible())
        hideInvitation();
    else
        showInvitation();
}

void CInviteDlg::showInvitation() {
    if (!exists()) return;
    // send_ hears of the opening before ticksChanged reads its chosen users for the summary.
    send_.windowOpened();
    ticksChanged();
    // Made with the program, before the main window: shown above it.
    bringToTop();
    show(true);
    text_.setFocus();
}

void CInviteDlg::hideInvitation() {
    if (!exists()) return;
    show(false);
    // Hiding alone never calls windowClosed. Only cancel does, so a sent invitation closes the
    // window without that call.
    if (hooks_.focusRoom) hooks_.focusRoom();
}

void CInviteDlg::selectTab(InviteLists::Which tab) {
    tab_ = tab;
    // The edit belongs to the waiting tab, so it is shown and hidden with the waiting list.
    const bool waiting = tab == InviteLists::Which::Waiting;
    waiting_.show(waiting);
    text_.show(waiting);
    all_.show(!waiting);
    waitingTab_.setChecked(waiting);
    allTab_.setChecked(!waiting);
    ticksChanged();
}

void CInviteDlg::listsReloaded() {
    ticksChanged();
}

void CInviteDlg::ticksChanged() {
    summary_.clear();
    // Only the waiting list's chosen users make the summary, whichever tab is shown. For example,
    // ticked users A and B give "A, B". Each name goes through the session's display name and the
    // CP949 to UTF-8 conversion.
    for (const UserListEntry& u : send_.chosen(InviteLists::Which::Waiting)) {
        if (!summary_.empty()) summary_ += ", ";
        summary_ += Cp949::toUtf8String(session_.displayName(u.nickname.view()));
    }
    invalidate();
}

void CInviteDlg::onPaint(PaintContext& ctx) {
    SkinDialog::onPaint(ctx);
    // Nothing extra is drawn on the all-users tab or when nobody is ticked.
    if (tab_ != InviteLists::Which::Waiting || summary_.empty()) return;
    // The page's clip rect and clip flag are saved and restored afterwards, so a long summary is
    // cut at kSummaryBox without limiting later drawing. setClip takes inclusive right and bottom
    // edges, hence the -1.
    const CPage::ClipRect saved = ctx.page.clipRect();
    const bool clipped = ctx.page.clipEnabled();
    ctx.page.setClip(ctx.x(kSummaryBox.left), ctx.y(kSummaryBox.top), ctx.x(kSummaryBox.right) - 1,
                     ctx.y(kSummaryBox.bottom) - 1);
    ctx.page.enableClip(true);
    font_.draw(ctx.page, ctx.x(kSummaryBox.left), ctx.y(kSummaryBox.top) + 4, summary_, kBlack);
    ctx.page.setClip(saved.left, saved.top, saved.right, saved.bottom);
    ctx.page.enableClip(clipped);
}

// The hook comes first, then the message dialog when the window has a manager. With neither, the
// text is dropped.
void CInviteDlg::tell(std::string_view text) {
    if (hooks_.showMessage)
        hooks_.showMessage(text);
    else if (manager())
        ShowMessage(*manager(), text, &font_);
}

void CInviteDlg::invite() {
    // The current tab and the edit's text go to InviteSend. Refusals are told to the user, TooLong
    // keeps the window open without a message, and only Sent hides it.
    switch (send_.invite(tab_, text_.text())) {
        case InviteSend::Result::RoomFull:
            tell(InviteSend::kRoomFull);
            return;
        case InviteSend::Result::NobodyChosen:
            tell(InviteSend::kNobodyChosen);
            return;
        case InviteSend::Result::TooLong:
            return;
        case InviteSend::Result::Sent:
            hideInvitation();
            return;
    }
}

void CInviteDlg::cancel() {
    send_.windowClosed();
    hideInvitation();
}

// Escape cancels like the Cancel button; every other key is left unhandled.
bool CInviteDlg::onKeyDown(const KeyEvent& e) {
    if (e.key != kKeyEscape) return false;
    cancel();
    return true;
}

void CInviteDlg::onCommand(int id, int notifyCode, Window*) {
    // List notifications are tested before the click filter because they carry kTicksChanged, not
    // the click code.
    if ((id == kIdWaitingList || id == kIdAllList) && notifyCode == CInviteUserListView::kTicksChanged) {
        ticksChanged();
        return;
    }
    // Escape pressed inside the edit is reported as a notification, not a key event, so it is
    // routed to cancel here.
    if (id == kIdText && notifyCode == CEditBox::kNotifyEscape) {
        cancel();
        return;
    }
    if (notifyCode != CMyButton::kNotifyClicked) return;
    switch (id) {
        case kIdWaitingTab:
            selectTab(InviteLists::Which::Waiting);
            break;
        case kIdAllTab:
            selectTab(InviteLists::Which::All);
            break;
        case kIdInvite:
            invite();
            break;
        case kIdClose:
            cancel();
            break;
        default:
            break;
    }
}

}  // namespace zembla
