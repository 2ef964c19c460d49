/*
 * Moves one item through its sprite's states by the clock passed to each call: enter stamps when a
 * state began, which Appearing, Leaving and Caught measure against their animation lengths, while
 * Waiting and Hovered measure from appearedMs_.
 */
#include "model/match/CatchableItem.h"

#include "model/core/SeededRandom.h"

namespace zembla {

void CatchableItem::enter(State s, uint32_t nowMs) {
    state_ = s;
    stateStartMs_ = nowMs;
}

CatchableItem::Cue CatchableItem::appear(SeededRandom& random, uint32_t nowMs) {
    point_ = {kRegion.left + random.below(kRegion.width()), kRegion.top + random.below(kRegion.height())};
    appearedMs_ = nowMs;
    enter(State::Appearing, nowMs);
    return Cue::Appeared;
}

CatchableItem::Cue CatchableItem::update(uint32_t nowMs) {
    // Unsigned subtraction keeps the difference right across a clock wrap.
    const uint32_t inState = nowMs - stateStartMs_;
    switch (state_) {
        case State::Appearing:
            if (inState < lengths_.appearing) return Cue::None;
            enter(State::Waiting, nowMs);
            return Cue::Waits;
        case State::Waiting:
        case State::Hovered:
            // The 1500 ms count from appearance, so the appearing animation uses part of them and
            // hover changes never extend them; the item leaves at 1501 ms.
            if (nowMs - appearedMs_ <= kRunAwayMs) return Cue::None;
            enter(State::Leaving, nowMs);
            return Cue::RunsAway;
        case State::Leaving:
            if (inState < lengths_.leaving) return Cue::None;
            // Set directly, without enter, so stateStartMs_ keeps the leaving state's start.
            state_ = State::None;
            return Cue::Gone;
        case State::Caught:
            if (inState < lengths_.caught) return Cue::None;
            state_ = State::None;
            return Cue::TurnsIntoItem;
        case State::None:
            break;
    }
    return Cue::None;
}

void CatchableItem::hover(Point at) {
    if (!waitingOrHovered()) return;
    // Set directly, so hovering leaves stateStartMs_ unchanged.
    state_ = drawnRect().contains(at) ? State::Hovered : State::Waiting;
}

bool CatchableItem::click(Point at, uint32_t nowMs) {
    if (!waitingOrHovered() || !drawnRect().contains(at)) return false;
    enter(State::Caught, nowMs);
    return true;
}

}  // namespace zembla
