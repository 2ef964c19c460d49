// The runaway item of an item game: it appears somewhere over the pictures
// when the server says so, waits to be caught, and runs away 1500 ms after it
// appeared. A left click on it while it waits (or is hovered) catches it; when
// the catch animation ends it turns into a slot item. The state numbers are
// the animation numbers of its sprite.
//
//   appearing(0) --anim ends--> waiting(4) <--mouse--> hovered(2)
//   waiting/hovered --1500 ms after appearing--> leaving(1) --anim ends--> none
//   waiting/hovered --click--> caught(3) --anim ends--> none (+ a slot item)
#pragma once

#include <cstdint>

#include "gfx/Geometry.h"

namespace zembla {

class SeededRandom;

class CatchableItem {
  public:
    enum class State : int8_t { None = -1, Appearing = 0, Leaving = 1, Hovered = 2, Caught = 3, Waiting = 4 };
    // What a step of the item asks the screen to play.
    enum class Cue : uint8_t { None, Appeared, Waits, RunsAway, Gone, TurnsIntoItem };

    static constexpr Rect kRegion{137, 35, 818, 526};  // where its point may fall
    static constexpr int kWidth = 68, kHeight = 73;
    static constexpr int kDrawDx = -38, kDrawDy = -67;  // drawn this far from its point
    static constexpr uint32_t kRunAwayMs = 1500;

    // The lengths of the appearing, leaving and caught animations (the sprite's).
    struct Lengths {
        uint32_t appearing = 0, leaving = 0, caught = 0;
    };

    CatchableItem() = default;
    explicit CatchableItem(Lengths lengths) : lengths_(lengths) {}
    void setLengths(Lengths lengths) { lengths_ = lengths; }

    // A new item at a random point of the region (one at a time: it replaces any other).
    Cue appear(SeededRandom& random, uint32_t nowMs);
    // Advances the states by the clock.
    Cue update(uint32_t nowMs);
    // The pointer at (x, y) of the play view: waiting and hovered follow it.
    void hover(Point at);
    // A left press at (x, y): true when it caught the item (the press is used up).
    bool click(Point at, uint32_t nowMs);
    void clear() { *this = CatchableItem{lengths_}; }

    State state() const { return state_; }
    bool shown() const { return state_ != State::None; }
    Point point() const { return point_; }
    Rect drawnRect() const { return Rect::ofSize(point_.x + kDrawDx, point_.y + kDrawDy, kWidth, kHeight); }
    uint32_t stateStartMs() const { return stateStartMs_; }
    uint32_t appearedMs() const { return appearedMs_; }

  private:
    void enter(State s, uint32_t nowMs);
    bool waitingOrHovered() const { return state_ == State::Waiting || state_ == State::Hovered; }

    Lengths lengths_;
    State state_ = State::None;
    Point point_;
    uint32_t stateStartMs_ = 0;
    uint32_t appearedMs_ = 0;
};

}  // namespace zembla
