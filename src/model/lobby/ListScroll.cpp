/*
 * Keeps a paged list's top row within 0..maxTop and maps it to and from a scroll-bar thumb by
 * whole percentages.
 */
#include "model/lobby/ListScroll.h"

#include <algorithm>

namespace zembla {

void ListScroll::setCount(int count, bool enabled) {
    count_ = std::max(count, 0);
    enabled_ = enabled;
    // 15 rows on a 12-row page turn a top of 5 into 3; a list that fits its page gives a negative
    // top, which the next line zeroes.
    if (top_ >= count_ - pageRows_) top_ = count_ - pageRows_;
    if (top_ < 0 || !enabled_) top_ = 0;
}

void ListScroll::lineDown() {
    if (enabled_ && count_ > pageRows_) setTop(top_ + 1);
}

void ListScroll::pageDown(int step) {
    if (count_ > pageRows_) setTop(top_ + step);
}

void ListScroll::setTop(int row) {
    top_ = std::clamp(row, 0, maxTop());
}

int ListScroll::thumbTop(int trackTop, int trackHeight, int thumbHeight) const {
    int free = std::max(trackHeight - thumbHeight, 0);
    int percent = static_cast<int>(100.0 * top_ / std::max(count_ - pageRows_, 1));
    return trackTop + std::min(percent * free / 100, free);
}

void ListScroll::dragThumb(int thumbTopNow, int trackTop, int trackHeight, int thumbHeight) {
    if (count_ <= pageRows_) return;
    int free = trackHeight - thumbHeight;
    if (free <= 0) return;
    int offset = std::clamp(thumbTopNow - trackTop, 0, free);
    int percent = static_cast<int>(100.0 * offset / free);
    // An offset of 90 in 180 free pixels is 50 percent; with maxTop 3 that gives top 3*50/100 = 1.
    setTop(maxTop() * percent / 100);
}

}  // namespace zembla
