/*
 * Holds the frame shared by the skinned modal dialogs. createOver makes the window on the desktop,
 * sets its background, centres it and resets the modal state. The add helpers then place controls
 * on it, and runModal runs the window manager's nested loop on that state until end() records a
 * code. runModal destroys the window afterwards, so each run needs a fresh createOver.
 */
#include "dialogs/SkinModal.h"

#include "controls/SkinClickSound.h"
#include "platform/WindowManager.h"

namespace zembla {

namespace {
constexpr int kPlainButtonWidth = 80, kPlainButtonHeight = 28;
}  // namespace

bool SkinModal::createOver(WindowManager& windows, const Rect& over, std::string_view background,
                           int plainWidth, int plainHeight) {
    // The window starts at the caller's plain size, the size it keeps without its background
    // picture, at the origin until it is centred.
    if (!create(windows.desktop(), Rect::ofSize(0, 0, plainWidth, plainHeight))) return false;
    setBackground(background);
    centreOn(over);
    // A fresh value-initialised state, so a code recorded by an earlier run is not taken over by
    // this one.
    state_ = ModalState{};
    return true;
}

int SkinModal::runModal(WindowManager& windows) {
    const int code = windows.runModal(*this, state_);
    // The window is gone once the loop returns, but the returned code stays readable through
    // result().
    destroy();
    return code;
}

bool SkinModal::addButton(CMyButton& button, int id, Point at, std::string_view image,
                          std::string_view label) {
    const bool ok =
        button.create(*this, Rect::ofSize(at.x, at.y, kPlainButtonWidth, kPlainButtonHeight), true, id);
    // A missing picture is not a failure: only creation decides the result, and the label is drawn
    // with the dialog's font instead.
    if (!button.setImage(image, 4, SkinClickSound::kDefault)) button.setFallbackText(label, &font_);
    return ok;
}

bool SkinModal::addTextBox(CEditBox& box, int id, const Rect& place, uint16_t background, bool multiLine,
                           std::string_view text) {
    // Font, colours, lines and read-only are set before create, and the text after it, on the
    // created box.
    box.setFont(&font_);
    CEditBox::Colours colours;
    colours.background = background;
    box.setColours(colours);
    box.setMultiLine(multiLine);
    box.setReadOnly(true);
    const bool ok = box.create(*this, place, true, id);
    box.setText(text);
    return ok;
}

}  // namespace zembla
