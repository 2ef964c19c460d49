// The server's log: one line per event on standard error, with the time.
// Cookies never reach it.
#pragma once

namespace zembla {

void serverLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Off: serverLog writes nothing (a fuzz target runs the logic millions of times).
void setServerLogEnabled(bool enabled);

}  // namespace zembla
