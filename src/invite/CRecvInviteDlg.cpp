/*
 * Shows one received invitation in a modal window and returns the user's answer. DoModal calls
 * open to build the window and its controls from the card, then runs the window manager's nested
 * modal loop until end stores a code in state_, then destroys the window. onPaint draws the
 * pictures loaded in open, the room number, the centred title, the options line and the inviter's
 * nickname, grade and record. Return or Accept ends with kIdAccept; Escape, Refuse or closing the
 * window end with kIdRefuse.
 */
#include "invite/CRecvInviteDlg.h"

#include <cstdio>

#include "controls/SkinClickSound.h"
#include "controls/SkinImage.h"
#include "model/results/LevelRule.h"
#include "model/session/SessionState.h"
#include "platform/Font.h"
#include "platform/InputEvents.h"
#include "platform/WindowManager.h"
#include "protocol/Cp949.h"

namespace zembla {

namespace {

constexpr int kButtonWidth = 80, kButtonHeight = 28;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kEditGround = 0x739C;  // 0xE0E0E0
const Rect kTitleBox = Rect::ofSize(123, 130, 230, 16);
const Rect kOptionsBox = Rect::ofSize(171, 99, 162, 16);

// Negative or too-large option values show as "?" instead of indexing outside the table. For
// example, timeLimit 4 against the four-entry time table gives "?".
std::string_view pick(std::span<const std::string_view> names, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < names.size() ? names[index] : std::string_view("?");
}

}  // namespace

CRecvInviteDlg::CRecvInviteDlg(Font& font, const SessionState& session, InvitationCard card)
    : font_(font), session_(session), card_(std::move(card)) {}

CRecvInviteDlg::~CRecvInviteDlg() {
    destroy();
}

// Joins time, picture count, item mode and game mode with ':'. For example, timeLimit 1, pictures
// 8, itemMode 0 and gameMode 1 give "5분:8장:아템:경쟁". The picture count is printed as sent, without a
// range check.
std::string CRecvInviteDlg::optionsLine(const InvitationCard& card) {
    static constexpr std::string_view kTimes[] = {"3분", "5분", "7분", "10분"};
    static constexpr std::string_view kItems[] = {"아템", "노템"};
    static constexpr std::string_view kModes[] = {"일반", "경쟁"};
    const std::string pictures = std::to_string(card.pictures) + "장";
    std::string line(pick(kTimes, card.timeLimit));
    line += ":" + pictures + ":";
    line += pick(kItems, card.itemMode);
    line += ":";
    line += pick(kModes, card.gameMode);
    return line;
}

bool CRecvInviteDlg::open(WindowManager& windows, const Rect& over) {
    if (!create(windows.desktop(), Rect::ofSize(0, 0, kWidth, kHeight))) return false;
    setBackground(kBackground);
    centreOn(over);
    // state_ is reset before the loop starts, so the modal loop begins unended.
    state_ = ModalState{};
    SkinClickSound::play(kOpenSound);
    // The disabled icons are loaded only for a room that is not private or not a super room.
    // Otherwise the page keeps no pixels and drawPicture skips it.
    loadSkinBitmap(card_.room.playing ? kPlaying : kWaiting, roomState_);
    if (!card_.room.secret) loadSkinBitmap(kNotPrivate, notPrivate_);
    if (!card_.room.superRoom) loadSkinBitmap(kNotSuper, notSuper_);
    bool ok = true;
    auto button = [&](CMyButton& b, int id, int x, std::string_view image, std::string_view label) {
        ok = b.create(*this, Rect::ofSize(x, 305, kButtonWidth, kButtonHeight), true, id) && ok;
        if (!b.setImage(image, 4, SkinClickSound::kDefault)) b.setFallbackText(label, &font_);
    };
    button(accept_, kIdAccept, 90, kAcceptImage, "수락");
    button(refuse_, kIdRefuse, 188, kRefuseImage, "거절");
    CEditBox::Colours colours;
    colours.background = kEditGround;
    text_.setFont(&font_);
    text_.setColours(colours);
    // The inviter's text is shown read-only and set after create.
    text_.setReadOnly(true);
    ok = text_.create(*this, Rect::ofSize(119, 276, 235, 17), true, kIdText) && ok;
    text_.setText(card_.text);
    return ok;
}

int CRecvInviteDlg::DoModal(WindowManager& windows, const Rect& over) {
    // A failed open returns the quit code without entering the loop.
    if (!open(windows, over)) return EventLoop::kQuitCode;
    const int code = windows.runModal(*this, state_);
    destroy();
    return code;
}

void CRecvInviteDlg::drawPicture(PaintContext& ctx, const CPage& picture, int x, int y) {
    // kSkinKey is the transparent colour. A page that did not load has no pixels and is skipped.
    if (picture.hasPixels()) ctx.page.blitPageKeyed(ctx.x(x), ctx.y(y), picture, kSkinKey);
}

void CRecvInviteDlg::drawText(PaintContext& ctx, int x, int y, std::string_view text) {
    font_.draw(ctx.page, ctx.x(x), ctx.y(y), text, kBlack);
}

void CRecvInviteDlg::drawCentred(PaintContext& ctx, const Rect& box, std::string_view text) {
    // Centres by measured width, so text wider than the box starts at its left edge rather than at
    // a negative offset. For example, a 130-wide title in the 230-wide title box starts at 123 +
    // 50.
    const int w = font_.measure(text);
    drawText(ctx, box.left + std::max(0, (box.width() - w) / 2), box.top, text);
}

void CRecvInviteDlg::onPaint(PaintContext& ctx) {
    SkinDialog::onPaint(ctx);
    drawPicture(ctx, roomState_, 116, 65);
    drawPicture(ctx, notPrivate_, 326, 65);
    drawPicture(ctx, notSuper_, 326, 92);
    drawText(ctx, 225, 75, std::to_string(card_.room.room) + " 번방");
    drawCentred(ctx, kTitleBox, Cp949::toUtf8String(card_.room.title.view()));
    drawText(ctx, kOptionsBox.left, kOptionsBox.top, optionsLine(card_));
    const UserInfo& u = card_.inviter;
    const std::string nickname = Cp949::toUtf8String(session_.displayName(u.nickname.view()));
    drawText(ctx, 119, 186, "닉네임 : " + nickname);
    drawText(ctx, 119, 206, "등  급 : " + std::string(LevelRule::gradeName(LevelRule::levelOf(u.points))));
    char record[64];
    std::snprintf(record, sizeof record, "전  적 : %d승 %d패", u.wins, u.losses);
    drawText(ctx, 119, 226, record);
}

bool CRecvInviteDlg::onKeyDown(const KeyEvent& e) {
    if (e.key != kKeyReturn && e.key != kKeyEscape) return false;
    SkinClickSound::play();
    // Return accepts and Escape refuses, both with the click sound, exactly as the buttons would.
    end(e.key == kKeyReturn ? kIdAccept : kIdRefuse);
    return true;
}

void CRecvInviteDlg::onCommand(int id, int notifyCode, Window*) {
    if (notifyCode != CMyButton::kNotifyClicked) return;
    if (id == kIdAccept || id == kIdRefuse) end(id);
}

}  // namespace zembla
