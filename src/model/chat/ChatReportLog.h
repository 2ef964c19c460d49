// ChatReportLog: the last 90 chat lines in report form, kept for a bad-user
// report; the oldest line is dropped when a 91st arrives.
#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace zembla {

class ChatReportLog {
  public:
    static constexpr size_t kMaxLines = 90;

    void add(std::string_view line);
    void clear() { lines_.clear(); }
    const std::deque<std::string>& lines() const { return lines_; }

  private:
    std::deque<std::string> lines_;
};

}  // namespace zembla
