// A radio button: a click checks it and clears the other radio buttons of
// its group under the same parent. Groups are numbered by the caller.
#pragma once

#include "controls/ToggleButton.h"

namespace zembla {

class RadioButton : public ToggleButton {
  public:
    void setGroup(int group) { group_ = group; }
    int group() const { return group_; }
    // Checks this one and clears the rest of the group.
    void select();

  protected:
    void clicked() override { select(); }
    void drawMark(PaintContext& ctx, int x, int y, uint16_t ink) override;

  private:
    int group_ = 0;
};

}  // namespace zembla
