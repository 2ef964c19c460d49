// ListScrollBar: the scroll arrows, track and thumb that the lobby's lists
// draw on their own page. An arrow scrolls one row when clicked and, while
// held, every fourth 50 ms tick; a press in the track pages up or down from
// the thumb; the thumb can be dragged along the track. The list's ListScroll
// holds the position; the bar only turns the mouse into steps.
#pragma once

#include <cstdint>

#include "gfx/Geometry.h"
#include "lobby/ListButton.h"
#include "model/lobby/ListScroll.h"

namespace zembla {

class CPage;
class Window;
class xSprite;

class ListScrollBar {
  public:
    struct Layout {
        Point up, down, thumb;  // the thumb's place before the first sync
        Rect track;
        int pageStep;
        int upCommand, downCommand, thumbCommand;
    };
    static constexpr int kHoldTicks = 4;  // a held arrow repeats every 200 ms

    // Images 0, 1 and 2 of the button sprite (three frames each).
    void create(Window* owner, CPage* page, const xSprite* buttons, const Layout& layout);

    // After every change of the list: the buttons follow whether it scrolls,
    // the thumb its top row (unless it is being dragged).
    void sync(const ListScroll& scroll);

    // The list's commands for one row up or down; false for other commands.
    bool command(int id, ListScroll& scroll) const;

    // A left press: true when it landed on an arrow, the thumb or the track.
    bool press(Point p, ListScroll& scroll);
    // True while the thumb is dragged: the thumb follows the mouse.
    bool drag(Point p, ListScroll& scroll);
    // Ends a press: a click on an arrow sends its command to the owner. True
    // when the press had landed on the bar.
    bool release(Point p);
    void hover(Point p);
    void leave();
    // The 50 ms tick: the command of a held arrow on every fourth tick, else 0.
    int tick();

    void draw();
    bool dragging() const { return dragging_; }
    bool over(Point p) const;
    int thumbTop() const { return thumb_.rect().top; }

  private:
    int thumbHeight() const { return thumb_.rect().height(); }

    Layout layout_{};
    ListButton up_, down_, thumb_;
    bool dragging_ = false;
    bool pressed_ = false;  // the last press landed on the bar
    int grabOffset_ = 0;
    uint32_t ticks_ = 0;
};

}  // namespace zembla
