/*
 * Repaints through invalidate whenever its library or its shown user changes. Paints by asking the
 * avatar library to draw a character, or the plate followed by the centred name, and hands mouse
 * presses on to the parent.
 */
#include "app/CCharacterView.h"

#include <algorithm>

#include "app/AvatarLibrary.h"
#include "platform/Font.h"
#include "platform/PaintContext.h"

namespace zembla {

void CCharacterView::setLibrary(const AvatarLibrary* library) {
    library_ = library;
    invalidate();
}

void CCharacterView::showUser(int32_t character, std::string_view name) {
    if (character == character_ && name == name_) return;
    character_ = character;
    name_.assign(name);
    invalidate();
}

void CCharacterView::onPaint(PaintContext& ctx) {
    if (!library_) return;
    if (kind_ != AvatarLibrary::kNamePlate) {
        if (character_ >= 0 && character_ < AvatarLibrary::kCharacters)
            library_->draw(ctx.page, ctx.clip, kind_, character_, ctx.bounds);
        return;
    }
    // The name is written only when the plate itself was drawn and a font is set.
    if (name_.empty() || !library_->draw(ctx.page, ctx.clip, kind_, 0, ctx.bounds) || !font_) return;
    // The name centred on the plate; the page's clip keeps a long one inside.
    const int w = font_->measure(name_);
    // Example: with bounds 100 wide, a name 60 wide gives x = left + 20, while a name 140 wide
    // starts at left.
    const int x = ctx.bounds.left + std::max(0, (ctx.bounds.width() - w) / 2);
    const int y = ctx.bounds.top + std::max(0, (ctx.bounds.height() - font_->pixelHeight()) / 2);
    font_->draw(ctx.page, x, y, name_, colour_);
}

void CCharacterView::onMouseDown(const MouseEvent& e) {
    if (!parent()) return;
    MouseEvent inParent = e;
    // Moved from the view's coordinates into the parent's by adding the view's offset.
    inParent.pos = {e.pos.x + rect().left, e.pos.y + rect().top};
    parent()->onMouseDown(inParent);
}

}  // namespace zembla
