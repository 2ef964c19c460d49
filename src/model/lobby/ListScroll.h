// ListScroll: the scrolling of a list that shows a page of rows at a time —
// the top row, one-row and one-page steps, and the thumb of its skinned scroll
// bar. The owner tells it how many rows the view holds and whether scrolling
// is on after each rebuild.
#pragma once

namespace zembla {

class ListScroll {
  public:
    explicit ListScroll(int pageRows) : pageRows_(pageRows) {}

    int pageRows() const { return pageRows_; }
    int count() const { return count_; }
    int top() const { return top_; }
    bool enabled() const { return enabled_; }
    // The largest top row: count - page rows, at least 0.
    int maxTop() const { return count_ > pageRows_ ? count_ - pageRows_ : 0; }

    // After a rebuild: the top row is clamped to the new count; without
    // scrolling it goes back to 0.
    void setCount(int count, bool enabled);
    void reset() { top_ = 0; }

    void lineUp() { setTop(top_ - 1); }
    // Only while scrolling is on and the rows exceed a page.
    void lineDown();
    void pageUp(int step) { setTop(top_ - step); }
    void pageDown(int step);
    // Puts a row at the top, clamped to 0..maxTop.
    void setTop(int row);

    // The thumb's top in a track: track top plus the whole percentage of the
    // way down the list, scaled to the track's free length.
    int thumbTop(int trackTop, int trackHeight, int thumbHeight) const;
    // Dragging the thumb to a position sets the top row from the whole
    // percentage of the way down the track.
    void dragThumb(int thumbTopNow, int trackTop, int trackHeight, int thumbHeight);

  private:
    int pageRows_;
    int count_ = 0;
    int top_ = 0;
    bool enabled_ = false;
};

}  // namespace zembla
