// CGameGradeDlg: the small game-grade badge beside the lobby. It sits at the
// main window's origin plus a fixed offset with its picture's size; showing
// it starts a 3-second timer after which it hides itself.
#pragma once

#include "gfx/CPage.h"
#include "platform/Window.h"

namespace zembla {

class CGameGradeDlg final : public Window {
  public:
    static constexpr uint32_t kHideTimer = 1;
    static constexpr uint32_t kShownMs = 3000;

    ~CGameGradeDlg() override;

    // Kind 1 the game grade, 2 the game contents picture. Created hidden.
    bool createBadge(Window& parent, int x, int y, int kind);
    // Shows it and (re)starts the hide timer.
    void showBadge();

    void onPaint(PaintContext& ctx) override;
    void onTimer(uint32_t id) override;
    bool onKeyDown(const KeyEvent& e) override;

  private:
    CPage picture_;
};

}  // namespace zembla
