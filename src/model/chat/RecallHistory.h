// RecallHistory: the chat input line's Up and Down recall. Entry 0 is the
// line being typed (empty after a send), entries 1..9 the last nine sent
// lines, newest first.
#pragma once

#include <string>
#include <string_view>

namespace zembla {

class RecallHistory {
  public:
    static constexpr int kEntries = 10;

    // A line was sent: it becomes entry 1 and the index goes back to 0.
    void sent(std::string_view line);
    // Up: one entry older (at most 9); Down: one newer (at least 0). Both
    // give the entry the input line now shows.
    std::string_view up();
    std::string_view down();
    int index() const { return index_; }

  private:
    std::string entries_[kEntries];
    int index_ = 0;
};

}  // namespace zembla
