// OptionsWindow: the options dialog as the buttons that open it see it (the
// lobby's and the game room's).
#pragma once

namespace zembla {

class OptionsWindow {
  public:
    // Runs the dialog (modal).
    virtual void openOptions() = 0;

  protected:
    ~OptionsWindow() = default;
};

}  // namespace zembla
