// ReportWindows: the report's dialogs in the program — the report dialog and
// the message dialog, centred on the main window.
#pragma once

#include "report/ReportDialogs.h"

namespace zembla {

class Font;
class Window;

class ReportWindows final : public ReportDialogs {
  public:
    ReportWindows(Window& owner, Font& font) : owner_(owner), font_(font) {}

    std::optional<BadUserChoice> badUserDialog(std::string_view myNickname,
                                               const std::vector<ReportableUser>& candidates) override;
    void showMessage(std::string_view text) override;

  private:
    Window& owner_;
    Font& font_;
};

}  // namespace zembla
