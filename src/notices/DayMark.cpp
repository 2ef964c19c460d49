/*
 * Keeps the skip-for-today mark as one integer setting, read and written under whichever section
 * the section callback returns at the time of each call.
 */
#include "notices/DayMark.h"

#include <ctime>

#include "app/Settings.h"

namespace zembla {

DayMark::DayMark(Settings& settings, std::function<std::string()> section, std::function<int()> today)
    : settings_(settings), section_(std::move(section)), today_(today ? std::move(today) : localDayOfMonth) {}

int DayMark::localDayOfMonth() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_mday;
}

bool DayMark::hiddenToday() const {
    return settings_.readInt(section_(), Settings::kWhatsNewDayKey, 0) == today_();
}

void DayMark::markToday(bool on) {
    settings_.writeInt(section_(), Settings::kWhatsNewDayKey, on ? today_() : 0);
}

}  // namespace zembla
