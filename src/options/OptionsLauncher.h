// OptionsLauncher: the options dialog run over the main window, for the
// lobby's and the game room's options buttons.
#pragma once

#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"

namespace zembla {

class Font;
class Window;

class OptionsLauncher final : public OptionsWindow {
  public:
    OptionsLauncher(Window& mainWindow, Font& font, OptionsForm& form)
        : main_(mainWindow), font_(font), form_(form) {}

    void openOptions() override;

  private:
    Window& main_;
    Font& font_;
    OptionsForm& form_;
};

}  // namespace zembla
