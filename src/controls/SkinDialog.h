// The base of the skinned dialogs: a background picture that gives the
// window its size and outline (magenta cut away), painted under the
// controls, and dragging by the background. Without its picture the dialog
// keeps the size it was created with and draws a plain frame, so its text and
// buttons still show.
#pragma once

#include <string_view>

#include "gfx/CPage.h"
#include "platform/Window.h"

namespace zembla {

class SkinDialog : public Window {
  public:
    ~SkinDialog() override;

    // Loads the background; when the window exists it takes the picture's size
    // and shape. False when the picture is missing (the plain frame is drawn).
    bool setBackground(std::string_view programPath);
    bool hasBackground() const { return background_.hasPixels(); }
    const CPage& background() const { return background_; }
    void setDraggable(bool on) { draggable_ = on; }

    // Moves the window so its centre is on the centre of `area` (page coordinates;
    // the window is a top-level one, so they are its parent's too).
    void centreOn(const Rect& area);

    void onPaint(PaintContext& ctx) override;
    void onMouseDown(const MouseEvent& e) override;

  protected:
    // Re-applies the background's size and outline after create().
    void applyBackground();

  private:
    CPage background_;
    bool draggable_ = true;
};

}  // namespace zembla
