/*
 * Pops the front before appending, so the deque never holds more than 90 lines.
 */
#include "model/chat/ChatReportLog.h"

namespace zembla {

void ChatReportLog::add(std::string_view line) {
    if (lines_.size() >= kMaxLines) lines_.pop_front();
    lines_.emplace_back(line);
}

}  // namespace zembla
