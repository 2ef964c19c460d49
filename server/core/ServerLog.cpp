/*
 * Formats an event with printf rules and writes it to standard error as one line, prefixed with
 * the local hour, minute and second, unless logging was switched off.
 */
#include "core/ServerLog.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

namespace zembla {

namespace {
bool g_enabled = true;
}  // namespace

void setServerLogEnabled(bool enabled) {
    g_enabled = enabled;
}

void serverLog(const char* format, ...) {
    if (!g_enabled) return;
    char line[1024];
    va_list args;
    va_start(args, format);
    // Text longer than the buffer is cut to 1023 bytes, and the line is still written.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::fprintf(stderr, "%02d:%02d:%02d %s\n", tm.tm_hour, tm.tm_min, tm.tm_sec, line);
}

}  // namespace zembla
