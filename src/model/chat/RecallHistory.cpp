/*
 * Keeps recall lines in a fixed array whose string slots are reused: sent shifts the sent lines
 * one place older, and up and down move an index clamped to 0..9.
 */
#include "model/chat/RecallHistory.h"

#include <algorithm>

namespace zembla {

void RecallHistory::sent(std::string_view line) {
    std::rotate(std::begin(entries_) + 1, std::end(entries_) - 1, std::end(entries_));
    entries_[1].assign(line);
    entries_[0].clear();
    index_ = 0;
}

std::string_view RecallHistory::up() {
    index_ = std::min(index_ + 1, kEntries - 1);
    return entries_[index_];
}

std::string_view RecallHistory::down() {
    index_ = std::max(index_ - 1, 0);
    return entries_[index_];
}

}  // namespace zembla
