// The server's log: one line per event on standard error, with the time.
// Cookies never reach it.
#pragma once

namespace zembla {

void serverLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace zembla
