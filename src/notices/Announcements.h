// Announcements: the server's announcement windows in the program — the
// notice, what's-new and event dialogs over the main window, the last two
// skipped on a day the user marked.
#pragma once

#include <functional>
#include <string>

#include "app/ShellServices.h"
#include "notices/DayMark.h"

namespace zembla {

class Font;
class Settings;
class Window;

class Announcements final : public AnnouncementService {
  public:
    // section: the user's section of the options (his id).
    Announcements(Window& mainWindow, Font& font, Settings& settings, std::function<std::string()> section,
                  std::function<void(std::string_view)> openPage);

    DayMark& dayMark() { return mark_; }

    void showNotice(std::string_view text) override;
    void showWhatsNew(std::string_view text) override;
    void showEvent() override;

  private:
    Window& main_;
    Font& font_;
    DayMark mark_;
    std::function<void(std::string_view)> openPage_;
};

}  // namespace zembla
