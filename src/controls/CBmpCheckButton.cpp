/*
 * Loads the two-picture strip, draws the picture for the box's state, and decides whether a press
 * hit an enabled box's picture.
 */
#include "controls/CBmpCheckButton.h"

#include "controls/SkinClickSound.h"
#include "controls/SkinImage.h"

namespace zembla {

bool BmpCheckPictures::load(std::string_view file) {
    CPage strip;
    loadSkinBitmap(file, strip);
    return set(strip);
}

bool BmpCheckPictures::set(const CPage& strip) {
    return splitSkinStrip(strip, 2, true, pictures_);
}

bool BmpCheckPictures::draw(PaintContext& ctx, int x, int y, bool checked) const {
    if (!loaded()) return false;
    ctx.page.blitPageKeyed(x, y, pictures_[checked ? 1 : 0], kSkinKey);
    return true;
}

template <class Box>
bool BmpToggleBox<Box>::pressOnPicture(const MouseEvent& e) const {
    // Only a left press with x from 0 to just below the picture width counts; without loaded
    // pictures the plain mark's width is used.
    if (e.button != kButtonLeft || !this->isEnabledDeep() || e.pos.x < 0 || e.pos.x >= pictures_.width())
        return false;
    SkinClickSound::play();
    return true;
}

template class BmpToggleBox<CheckBox>;
template class BmpToggleBox<RadioButton>;

}  // namespace zembla
