// A check box: a click flips it.
#pragma once

#include "controls/ToggleButton.h"

namespace zembla {

class CheckBox : public ToggleButton {
  protected:
    void clicked() override { setChecked(!checked()); }
    void drawMark(PaintContext& ctx, int x, int y, uint16_t ink) override;
};

}  // namespace zembla
