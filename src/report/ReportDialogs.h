// ReportDialogs: what the report asks of the screen — the report dialog and
// the message dialog for its refusals — and of the main window — the
// one-minute cooldown after a report. The program's are ReportWindows and
// the main window's timer; tests record.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "model/report/BadUserReport.h"

namespace zembla {

class ReportDialogs {
  public:
    // The report dialog over the candidates (modal); nothing unless OK.
    virtual std::optional<BadUserChoice> badUserDialog(std::string_view myNickname,
                                                       const std::vector<ReportableUser>& candidates) = 0;
    virtual void showMessage(std::string_view text) = 0;

  protected:
    ~ReportDialogs() = default;
};

class ReportCooldown {
  public:
    // A report was sent less than a minute ago.
    virtual bool coolingDown() const = 0;
    virtual void startCooldown() = 0;

  protected:
    ~ReportCooldown() = default;
};

}  // namespace zembla
