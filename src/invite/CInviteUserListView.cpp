/*
 * Draws one invitation user list and turns mouse input into tick and scroll changes. The rows,
 * ticks and scroll position live in the shared InviteLists under which_, so the view keeps no row
 * state of its own. A press that flips a tick notifies the parent window, which rebuilds its
 * summary.
 */
#include "invite/CInviteUserListView.h"

#include <cstdio>

#include "gfx/CPage.h"
#include "gfx/xSprite.h"
#include "model/results/LevelRule.h"
#include "model/session/SessionState.h"
#include "platform/Font.h"
#include "platform/InputEvents.h"
#include "protocol/Cp949.h"

namespace zembla {

namespace {
constexpr int kTickX = 6, kTickDown = 3;
constexpr int kNameX = 24, kGradeX = 190, kRecordX = 270, kTextDown = 2;
constexpr int kUnticked = 9, kTicked = 10;
constexpr uint16_t kInk = 0x2529;     // 0x484848
constexpr uint16_t kGround = 0x739C;  // 0xE0E0E0, without the sprite
}  // namespace

bool CInviteUserListView::create(Window& parent, const Rect& rect, int id, Font* font, Sprites sprites) {
    font_ = font;
    sprites_ = sprites;
    return Window::create(parent, rect, false, id);
}

// Rows are kRowHeight tall below rowTop(). On the waiting list (top 24), y = 62 gives (62 - 24) /
// 19 = 2. Points above the header or past the page's row count give -1.
int CInviteUserListView::rowAt(Point local) const {
    if (local.y < rowTop()) return -1;
    const int row = (local.y - rowTop()) / kRowHeight;
    return row < lists_.list(which_).scroll().pageRows() ? row : -1;
}

void CInviteUserListView::onPaint(PaintContext& ctx) {
    CPage& page = ctx.page;
    // Without the ground sprite the whole view is filled with kGround, using inclusive right and
    // bottom edges.
    if (!page.drawFrame(ctx.bounds.left, ctx.bounds.top, sprites_.back, 0))
        page.fillRect(ctx.bounds.left, ctx.bounds.top, ctx.bounds.right - 1, ctx.bounds.bottom - 1, kGround);
    const InviteUserStore& store = lists_.list(which_);
    for (int row = 0; row < store.scroll().pageRows(); ++row) {
        const InviteEntry* e = store.screenRow(row);
        // Stops at the first empty screen row, so a short page leaves the rest of the ground bare.
        if (!e) break;
        const int top = ctx.y(rowTop() + row * kRowHeight);
        // When the tick sprite cannot be drawn, an outlined square reaching 11 pixels past its
        // corner stands in for the box.
        if (!page.drawFrame(ctx.x(kTickX), top + kTickDown, sprites_.buttons,
                            e->chosen ? kTicked : kUnticked))
            page.rect(ctx.x(kTickX), top + kTickDown, ctx.x(kTickX) + 11, top + kTickDown + 11, kInk);
        // Without a font only the tick boxes are drawn.
        if (!font_) continue;
        const UserListEntry& u = e->user;
        font_->draw(page, ctx.x(kNameX), top + kTextDown,
                    Cp949::toUtf8String(session_.displayName(u.nickname.view())), kInk);
        font_->draw(page, ctx.x(kGradeX), top + kTextDown, LevelRule::gradeName(LevelRule::levelOf(u.points)),
                    kInk);
        char record[32];
        std::snprintf(record, sizeof record, "%d승 %d패", u.wins, u.losses);
        font_->draw(page, ctx.x(kRecordX), top + kTextDown, record, kInk);
    }
}

void CInviteUserListView::onMouseDown(const MouseEvent& e) {
    const int row = rowAt(e.pos);
    if (row < 0) return;
    // The parent is told only when pressRow reports a change, but the view repaints either way.
    if (lists_.pressRow(which_, row)) notifyParent(kTicksChanged);
    invalidate();
}

void CInviteUserListView::onMouseWheel(const MouseEvent& e) {
    ListScroll& scroll = lists_.list(which_).scroll();
    // One line per wheel event whatever its size; a zero delta only repaints.
    if (e.wheelY > 0)
        scroll.lineUp();
    else if (e.wheelY < 0)
        scroll.lineDown();
    invalidate();
}

}  // namespace zembla
