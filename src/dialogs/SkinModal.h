// SkinModal: the shared frame of the small skinned modal dialogs — created
// on the desktop centred over a rectangle with its background picture, run
// in a nested loop until a button ends it (the close request cancels), and
// the helpers that place its picture buttons and read-only text boxes.
#pragma once

#include <string_view>

#include "controls/CEditBox.h"
#include "controls/CMyButton.h"
#include "controls/SkinDialog.h"
#include "platform/EventLoop.h"

namespace zembla {

class Font;
class WindowManager;

class SkinModal : public SkinDialog {
  public:
    static constexpr int kIdOk = 1, kIdCancel = 2;
    static constexpr uint16_t kGreyBox = 0x739C;   // 0xE0E0E0
    static constexpr uint16_t kWhiteBox = 0x7FFF;  // 0xFFFFFF

    explicit SkinModal(Font& font) : font_(font) {}

    bool ended() const { return state_.ended; }
    int result() const { return state_.code; }
    // The nested modal loop over the dialog opened before; destroys it after.
    int runModal(WindowManager& windows);
    void end(int code) { EventLoop::endModal(state_, code); }

    void onClose() override { end(kIdCancel); }

  protected:
    // Creates the window with its background, centred on `over`.
    bool createOver(WindowManager& windows, const Rect& over, std::string_view background, int plainWidth,
                    int plainHeight);
    // A four-image picture button at `at`; its label shows when the picture is missing.
    bool addButton(CMyButton& button, int id, Point at, std::string_view image, std::string_view label);
    // A read-only text box on a solid background.
    bool addTextBox(CEditBox& box, int id, const Rect& place, uint16_t background, bool multiLine,
                    std::string_view text);
    Font& font() { return font_; }

  private:
    Font& font_;
    ModalState state_;
};

}  // namespace zembla
