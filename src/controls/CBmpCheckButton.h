// Check and radio boxes drawn from two pictures (unchecked, checked, side by
// side in one bitmap) with the label to the right. A left press (or double
// click) on the picture toggles the box at once and tells the parent as a
// check box does (kMsgCommand, control id, kNotifyClicked); presses on the
// label do nothing. Every press that changes a box plays the click sound.
#pragma once

#include <string_view>
#include <vector>

#include "controls/CheckBox.h"
#include "controls/RadioButton.h"
#include "gfx/CPage.h"

namespace zembla {

// The two pictures both boxes draw.
class BmpCheckPictures {
  public:
    bool load(std::string_view file);
    bool set(const CPage& strip);
    bool loaded() const { return pictures_.size() == 2; }
    int width() const { return loaded() ? pictures_[0].width() : ToggleButton::kMarkSize; }
    // False when there is nothing to draw (the caller draws the plain mark).
    bool draw(PaintContext& ctx, int x, int y, bool checked) const;

  private:
    std::vector<CPage> pictures_;
};

// A standard check or radio box drawn with the two pictures.
template <class Box>
class BmpToggleBox : public Box {
  public:
    ~BmpToggleBox() override { this->destroy(); }
    bool setImage(std::string_view file) { return pictures_.load(file); }
    bool setImagePage(const CPage& strip) { return pictures_.set(strip); }

    void onMouseDown(const MouseEvent& e) override {
        if (!pressOnPicture(e)) return;
        this->clicked();
        this->notifyParent(ToggleButton::kNotifyClicked);
    }
    void onMouseUp(const MouseEvent& e) override {}

  protected:
    void drawMark(PaintContext& ctx, int x, int y, uint16_t ink) override {
        if (!pictures_.draw(ctx, x, y, this->checked())) Box::drawMark(ctx, x, y, ink);
    }

  private:
    // An enabled box's picture was pressed; plays the click sound.
    bool pressOnPicture(const MouseEvent& e) const;
    BmpCheckPictures pictures_;
};

class CBmpCheckButton : public BmpToggleBox<CheckBox> {};
class CBmpRadioBtn : public BmpToggleBox<RadioButton> {};

extern template class BmpToggleBox<CheckBox>;
extern template class BmpToggleBox<RadioButton>;

}  // namespace zembla
