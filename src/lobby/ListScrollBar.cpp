/*
 * Turns mouse input and the 50 ms tick into steps on the list's ListScroll, and keeps the three
 * buttons in step with it. create places the buttons; sync runs after each change of the list;
 * press, then drag or release, follows one left press. The pressed_ and dragging_ flags carry a
 * press from press to release, and sync leaves the thumb alone while dragging_ is set.
 */
#include "lobby/ListScrollBar.h"

#include <algorithm>

namespace zembla {

void ListScrollBar::create(Window* owner, CPage* page, const xSprite* buttons, const Layout& layout) {
    layout_ = layout;
    up_.create(owner, page, buttons, 0, 3, layout.up.x, layout.up.y, layout.upCommand);
    down_.create(owner, page, buttons, 1, 3, layout.down.x, layout.down.y, layout.downCommand);
    thumb_.create(owner, page, buttons, 2, 3, layout.thumb.x, layout.thumb.y, layout.thumbCommand);
    // Clears any press or drag left from before, so a created bar starts idle.
    dragging_ = pressed_ = false;
}

void ListScrollBar::sync(const ListScroll& scroll) {
    const bool on = scroll.enabled();
    up_.enable(on);
    down_.enable(on);
    thumb_.enable(on);
    // During a drag the thumb's top comes from the mouse in drag(); moving it here would make it
    // jump away from the pointer.
    if (dragging_) return;
    const Rect& t = layout_.track;
    thumb_.moveTo(t.left, scroll.thumbTop(t.top, t.height(), thumbHeight()));
}

bool ListScrollBar::command(int id, ListScroll& scroll) const {
    if (id == layout_.upCommand) {
        scroll.lineUp();
        return true;
    }
    if (id == layout_.downCommand) {
        // The down step is taken only while the thumb is enabled, that is while sync last found
        // the list scrollable; the id is claimed either way.
        if (thumb_.enabled()) scroll.lineDown();
        return true;
    }
    // The thumb's own command makes no step, because a drag moves the list directly.
    return id == layout_.thumbCommand;
}

bool ListScrollBar::over(Point p) const {
    return up_.contains(p.x, p.y) || down_.contains(p.x, p.y) || thumb_.contains(p.x, p.y) ||
           layout_.track.contains(p);
}

bool ListScrollBar::press(Point p, ListScroll& scroll) {
    pressed_ = false;
    for (ListButton* b : {&up_, &down_}) {
        if (!b->contains(p.x, p.y)) continue;
        // A disabled arrow still counts as a press on the bar, so release reports it, but the
        // button is not pushed.
        if (b->enabled()) b->onButtonDown(p.x, p.y);
        pressed_ = true;
        // Restarting the count delays the first repeat: tick raises it to 1, 2, 3 and returns a
        // command only at 4, 200 ms after the press.
        ticks_ = 0;
        return true;
    }
    if (thumb_.contains(p.x, p.y)) {
        pressed_ = true;
        // A drag starts only when the list has more rows than a page. grabOffset_ keeps the
        // grabbed point under the mouse: a press at y 150 on a thumb whose top is 140 gives 10, so
        // a mouse at 180 puts the top at 170.
        if (thumb_.enabled() && scroll.count() > scroll.pageRows()) {
            thumb_.onButtonDown(p.x, p.y);
            dragging_ = true;
            grabOffset_ = p.y - thumb_.rect().top;
        }
        return true;
    }
    if (!layout_.track.contains(p)) return false;
    pressed_ = true;
    // The side of the thumb the press landed on chooses the direction; sync then moves the thumb
    // to the new top row.
    if (p.y < thumb_.rect().top)
        scroll.pageUp(layout_.pageStep);
    else
        scroll.pageDown(layout_.pageStep);
    sync(scroll);
    return true;
}

bool ListScrollBar::drag(Point p, ListScroll& scroll) {
    if (!dragging_) return false;
    const Rect& t = layout_.track;
    // With a track from 20 to 300 and a thumb 40 high, the top stays within 20 to 260; max keeps
    // the range valid if the track is shorter than the thumb.
    const int top = std::clamp(p.y - grabOffset_, t.top, std::max(t.top, t.bottom - thumbHeight()));
    thumb_.moveTo(t.left, top);
    scroll.dragThumb(top, t.top, t.height(), thumbHeight());
    return true;
}

bool ListScrollBar::release(Point p) {
    const bool was = pressed_;
    pressed_ = false;
    dragging_ = false;
    thumb_.onButtonUp(-1, -1);  // dragging sends nothing
    for (ListButton* b : {&up_, &down_})
        if (b->enabled()) b->onButtonUp(p.x, p.y);
    return was;
}

void ListScrollBar::hover(Point p) {
    for (ListButton* b : {&up_, &down_, &thumb_}) {
        const bool held = b->pressed();
        b->onMouseMove(p.x, p.y);
        // A held arrow stays pressed while the mouse is over it.
        if (held && b->contains(p.x, p.y)) b->onButtonDown(p.x, p.y);
    }
}

void ListScrollBar::leave() {
    for (ListButton* b : {&up_, &down_, &thumb_})
        if (!b->pressed()) b->onMouseMove(-10000, -10000);
}

int ListScrollBar::tick() {
    ++ticks_;
    // With kHoldTicks 4, only every fourth tick can return a command.
    if (ticks_ % kHoldTicks != 0) return 0;
    if (up_.pressed() && up_.enabled()) return layout_.upCommand;
    if (down_.pressed() && down_.enabled()) return layout_.downCommand;
    return 0;
}

void ListScrollBar::draw() {
    up_.draw();
    down_.draw();
    thumb_.draw();
}

}  // namespace zembla
