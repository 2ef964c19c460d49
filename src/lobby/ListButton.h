// ListButton: a sprite button of the lobby's lists that can move (the scroll
// thumb) and be drawn in its pressed image while it stands for the current
// choice (the room list's view buttons).
#pragma once

#include "controls/CGraphButton.h"

namespace zembla {

class ListButton : public CGraphButton {
  public:
    void moveTo(int x, int y) { x_ = x, y_ = y; }
    void setSelected(bool on) { selected_ = on; }
    bool selected() const { return selected_; }
    int frame() const override { return selected_ && enabled_ ? base() + 2 : CGraphButton::frame(); }

  private:
    bool selected_ = false;
};

}  // namespace zembla
