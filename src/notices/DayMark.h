// DayMark: the "오늘 하루 안보기" mark of the what's-new and event dialogs,
// kept as the day of the month (local time) in the user's section under
// "DoNotShowWhatsNewThisDay"; 0 is no mark. A dialog that is not forced is
// skipped on the day stored — the same day of every later month too.
#pragma once

#include <functional>
#include <string>

namespace zembla {

class Settings;

class DayMark {
  public:
    // today: the day of the month now, 1..31 (the local clock by default).
    DayMark(Settings& settings, std::function<std::string()> section, std::function<int()> today = {});

    bool hiddenToday() const;
    // Marks today, or clears the mark.
    void markToday(bool on);

    static int localDayOfMonth();

  private:
    Settings& settings_;
    std::function<std::string()> section_;
    std::function<int()> today_;
};

}  // namespace zembla
