/*
 * Draws and drives the channel list: a page of ChannelList::kPageRows rows, each with an animated
 * icon, label, user count and an enter button, beside up and down arrows and a thumb on a track.
 * Scroll position, selection, hover and press live in the shared ChannelList; the view turns mouse
 * input into calls on it and repaints. A timer started in createList and on show, and stopped on
 * hide, advances ticks_ for the icon animation and repeats a held arrow. Entering a row sends
 * kCmdEnter to the parent as a command, which CTitleDlg handles as enterChosenChannel.
 */
#include "channel/CTitleListView.h"

#include <algorithm>
#include <cstdio>

#include "gfx/CPage.h"
#include "gfx/Rgb.h"
#include "gfx/xSprite.h"
#include "model/session/SessionState.h"
#include "platform/Font.h"

namespace zembla {

namespace {
constexpr uint16_t kOpenColour = Rgb{61, 168, 49}.to555();
constexpr uint16_t kOneGradeUpColour = Rgb{32, 154, 185}.to555();
constexpr uint16_t kOtherColour = Rgb{115, 116, 112}.to555();
constexpr uint16_t kFallbackBack = Rgb{250, 246, 232}.to555();
constexpr uint16_t kFallbackMark = Rgb{200, 220, 240}.to555();
constexpr int kFallbackThumbHeight = 40;
constexpr int kRowButtonWidth = 64, kRowButtonHeight = 26;

// Background and row marks come from sprites_.back; arrows, thumb and row button come from
// sprites_.buttons, whose frames 0 to 2 onPaint also draws as the three column headers.
enum Frame : int {
    kBackground = 0,
    kSelectedRow = 1,
    kHoveredRow = 2,
    kRowButtonHover = 3,
    kRowButton = 4,
    kDownArrow = 5,
    kUpArrow = 6,
    kThumb = 7
};

// Any tone other than Open and OneGradeUp is drawn grey.
uint16_t colourOf(ChannelTone tone) {
    switch (tone) {
        case ChannelTone::Open:
            return kOpenColour;
        case ChannelTone::OneGradeUp:
            return kOneGradeUpColour;
        default:
            return kOtherColour;
    }
}

// Row n sits kRowPitch * n below kRowTop; row 2 starts at kRowTop + 2 * kRowPitch.
Rect rowRect(int row) {
    return Rect::ofSize(CTitleListView::kRowLeft, CTitleListView::kRowTop + CTitleListView::kRowPitch * row,
                        CTitleListView::kRowWidth, CTitleListView::kRowHeight);
}

// Half-open: a point on the right or bottom edge is outside.
bool inside(const Rect& r, Point p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
}  // namespace

CTitleListView::CTitleListView(Font& font, ChannelList& list, const SessionState& session, Sprites sprites)
    : font_(font), list_(list), session_(session), sprites_(sprites) {}

CTitleListView::~CTitleListView() {
    destroy();
}

bool CTitleListView::createList(Window& parent) {
    if (!create(parent, kRect, true, kControlId)) return false;
    setTimer(kTimer, kTickMs);
    return true;
}

void CTitleListView::onShow(bool visible) {
    if (visible)
        setTimer(kTimer, kTickMs);
    else
        killTimer(kTimer);
}

// Returns -1 when the point is on no row of the page.
int CTitleListView::rowAt(Point local) {
    for (int row = 0; row < ChannelList::kPageRows; ++row)
        if (inside(rowRect(row), local)) return row;
    return -1;
}

int CTitleListView::rowButtonAt(Point local) const {
    for (int row = 0; row < ChannelList::kPageRows; ++row) {
        const Rect button =
            Rect::ofSize(kRowButtonX, kRowButtonY + kRowPitch * row, kRowButtonWidth, kRowButtonHeight);
        // A hit on the button of an empty row counts as no button.
        if (inside(button, local)) return list_.shownAt(row) ? row : -1;
    }
    return -1;
}

int CTitleListView::thumbHeight() const {
    const SpriteFrame* f = sprites_.buttons ? sprites_.buttons->frame(kThumb) : nullptr;
    // Without a buttons sheet or its thumb frame, the thumb is taken as 40 pixels high.
    return f ? f->height : kFallbackThumbHeight;
}

int CTitleListView::thumbTop() const {
    return list_.thumbTop(kTrackTop, kTrackHeight, thumbHeight());
}

void CTitleListView::scrollCommand(int command) {
    if (command == kCmdUp) list_.lineUp();
    if (command == kCmdDown) list_.lineDown();
    invalidate();
}

void CTitleListView::enterRow(int row) {
    // A row choose refuses sends nothing and leaves the screen unchanged.
    if (!list_.choose(row)) return;
    invalidate();
    // The command goes to the parent at once, with this control's handle as the sender.
    if (parent()) parent()->sendMessage(kMsgCommand, kCmdEnter, static_cast<intptr_t>(handle()));
}

void CTitleListView::onMouseDown(const MouseEvent& e) {
    if (e.button != kButtonLeft) return;
    const Point p = e.pos;
    // Arrows work only when the list can scroll. The press scrolls one line at once, the timer
    // repeats it while held, and capture makes the release reach onMouseUp even off the control.
    if (list_.scrollable() && (inside(kUpButton, p) || inside(kDownButton, p))) {
        heldCommand_ = inside(kUpButton, p) ? kCmdUp : kCmdDown;
        heldTicks_ = 0;
        setCapture();
        scrollCommand(heldCommand_);
        return;
    }
    const int thumb = thumbTop();
    // The track is 16 pixels wide. A press on the thumb starts a drag; above or below it pages.
    if (list_.scrollable() && p.x >= kTrackX && p.x < kTrackX + 16 && p.y >= kTrackTop &&
        p.y < kTrackTop + kTrackHeight) {
        if (p.y >= thumb && p.y < thumb + thumbHeight()) {
            draggingThumb_ = true;
            // The grab offset keeps the thumb under the pointer: thumb top 100 and a press at 112
            // give 12, so a move to y 150 asks dragThumb for a top of 138.
            dragOffset_ = p.y - thumb;
            setCapture();
        } else {
            p.y < thumb ? list_.pageUp() : list_.pageDown();
            invalidate();
        }
        return;
    }
    // Row buttons are checked before rows, so a click on a button enters instead of only pressing
    // the row.
    const int button = rowButtonAt(p);
    if (button >= 0) {
        enterRow(button);
        return;
    }
    const int row = rowAt(p);
    if (row >= 0) {
        list_.press(row);
        invalidate();
    }
}

void CTitleListView::onDoubleClick(const MouseEvent& e) {
    if (e.button != kButtonLeft) return;
    const int row = rowAt(e.pos);
    // A double-click on a row, but not on its button, enters it; anything else is handled as
    // another single press.
    if (row >= 0 && rowButtonAt(e.pos) < 0) {
        enterRow(row);
        return;
    }
    onMouseDown(e);
}

void CTitleListView::onMouseMove(const MouseEvent& e) {
    if (draggingThumb_) {
        list_.dragThumb(e.pos.y - dragOffset_, kTrackTop, kTrackHeight, thumbHeight());
        invalidate();
        return;
    }
    const int row = rowAt(e.pos);
    // Repaints only when the hovered row changes; off every row it is -1.
    if (row != list_.hoverRow()) {
        list_.setHover(row);
        invalidate();
    }
}

void CTitleListView::onMouseUp(const MouseEvent& e) {
    if (e.button != kButtonLeft) return;
    // A release ends both a held arrow and a thumb drag.
    heldCommand_ = 0;
    draggingThumb_ = false;
    if (hasCapture()) releaseCapture();
}

void CTitleListView::onMouseLeave() {
    if (list_.hoverRow() < 0) return;
    list_.setHover(-1);
    invalidate();
}

void CTitleListView::onMouseWheel(const MouseEvent& e) {
    // At least one line per event: a wheelY of 0 still scrolls one line down, and a positive value
    // scrolls up.
    const int notches = std::max(1, std::abs(e.wheelY));
    for (int i = 0; i < notches; ++i) scrollCommand(e.wheelY > 0 ? kCmdUp : kCmdDown);
}

void CTitleListView::onTimer(uint32_t id) {
    if (id != kTimer) return;
    ++ticks_;
    // With an arrow held, every kHoldTicks-th tick scrolls again. The repaint on every tick keeps
    // the icons animating.
    if (heldCommand_ && ++heldTicks_ % kHoldTicks == 0) scrollCommand(heldCommand_);
    invalidate();
}

// --- Drawing ------------------------------------------------------------------------

void CTitleListView::drawText(PaintContext& ctx, const Rect& box, std::string_view text, uint16_t colour) {
    CPage& page = ctx.page;
    const CPage::ClipRect saved = page.clipRect();
    const bool wasClipped = page.clipEnabled();
    // The box is cut to the page's current clip; if nothing is left, nothing is drawn, and the old
    // clip is restored afterwards.
    const int left = std::max(box.left, saved.left), top = std::max(box.top, saved.top);
    const int right = std::min(box.right - 1, saved.right), bottom = std::min(box.bottom - 1, saved.bottom);
    if (left > right || top > bottom) return;
    page.setClip(left, top, right, bottom);
    page.enableClip(true);
    const int width = font_.measure(text);
    // Text narrower than the box is centred; wider text starts at the left edge and is clipped.
    const int x = width < box.width() ? box.left + (box.width() - width) / 2 : box.left;
    font_.draw(page, x, box.top + (box.height() - font_.lineHeight()) / 2, text, colour);
    page.setClip(saved.left, saved.top, saved.right, saved.bottom);
    page.enableClip(wasClipped);
}

void CTitleListView::drawRow(PaintContext& ctx, int row, const ChannelRow& channel, int gradeClass) {
    const Rect r = rowRect(row);
    const int x0 = ctx.bounds.left, y0 = ctx.bounds.top;
    const int index = list_.top() + row;
    // Selection compares the absolute index, top() + row; hover compares the row on the page.
    const int marks[] = {index == list_.selectedIndex() ? kSelectedRow : -1,
                         row == list_.hoverRow() ? kHoveredRow : -1};
    for (int mark : marks) {
        if (mark < 0) continue;
        // A missing mark frame is replaced by a plain filled bar.
        if (!ctx.page.drawFrame(x0 + r.left, y0 + r.top, sprites_.back, mark))
            ctx.page.fillRect(x0 + r.left, y0 + r.top, x0 + r.right - 1, y0 + r.bottom - 1, kFallbackMark);
    }
    const ChannelLook look =
        ChannelList::lookOf(channel, session_.channelGroupId, session_.channelNumber, gradeClass);
    const uint16_t colour = colourOf(look.tone);
    // Animation time comes from the tick count, so the icons move only while the timer runs.
    const uint32_t timeMs = ticks_ * kTickMs;
    // If the animation cannot be drawn, a still frame of the same icon is drawn instead.
    if (!ctx.page.drawAnimation(x0 + r.left + 8, y0 + r.top - 1, sprites_.icons, look.icon, timeMs, true, 0,
                                31, 0))
        ctx.page.drawFrame(x0 + r.left + 8, y0 + r.top - 1, sprites_.icons, look.icon);
    drawText(ctx, Rect::ofSize(x0 + 40, y0 + r.top - 3, 272, 25), channel.label, colour);
    char load[16];
    // snprintf truncates within the 16-byte buffer.
    std::snprintf(load, sizeof load, "%d/%d", channel.users, channel.capacity);
    drawText(ctx, Rect::ofSize(x0 + 327, y0 + r.top - 3, 81, 25), load, colour);
    const int buttonY = kRowButtonY + kRowPitch * row;
    ctx.page.drawFrame(x0 + kRowButtonX, y0 + buttonY, sprites_.buttons, kRowButton);
}

void CTitleListView::onPaint(PaintContext& ctx) {
    const Rect& b = ctx.bounds;
    if (!ctx.page.drawFrame(b.left, b.top, sprites_.back, kBackground))
        ctx.page.fillRect(b.left, b.top, b.right - 1, b.bottom - 1, kFallbackBack);
    const int headerX[] = {0, 48, 321};
    for (int i = 0; i < 3; ++i) ctx.page.drawFrame(b.left + headerX[i], b.top, sprites_.buttons, i);
    // The grade class is worked out once per paint from the local user's points and used for every
    // row.
    const int gradeClass = ChannelList::gradeClassOf(session_.localUser.points);
    // Rows past the end of the list are left blank.
    for (int row = 0; row < ChannelList::kPageRows; ++row)
        if (const ChannelRow* channel = list_.shownAt(row)) drawRow(ctx, row, *channel, gradeClass);
    ctx.page.drawFrame(b.left + kUpButton.left, b.top + kUpButton.top, sprites_.buttons, kUpArrow);
    ctx.page.drawFrame(b.left + kDownButton.left, b.top + kDownButton.top, sprites_.buttons, kDownArrow);
    ctx.page.drawFrame(b.left + kThumbX, b.top + thumbTop(), sprites_.buttons, kThumb);
}

}  // namespace zembla
