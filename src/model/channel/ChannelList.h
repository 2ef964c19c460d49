// ChannelList: the channels of the channel screen in the order the server
// listed them, a page of 17 rows at a time, with the hovered row, the
// selected channel and the look of each row (state icon and colour class).
//
// A channel is listed once: a second entry with the same group and number is
// dropped. A row whose channel number is negative can be hovered but never
// selected or entered. Moving the top row forgets the hovered row.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "model/lobby/ListScroll.h"
#include "protocol/LoginRecords.h"

namespace zembla {

struct ChannelRow {
    int16_t groupId = 0;
    int16_t channel = 0;
    int16_t users = 0;
    int16_t capacity = 0;
    bool closed = false;
    std::string label;  // "group-number" (UTF-8), or empty
};

// How a row is drawn: its state icon frame and its colour class.
enum class ChannelTone { Open, OneGradeUp, Other };
struct ChannelLook {
    int icon = 4;
    ChannelTone tone = ChannelTone::Other;
    bool operator==(const ChannelLook&) const = default;
};

class ChannelList {
  public:
    static constexpr int kPageRows = 17;
    enum Icon : int { kMine = 0, kClosed = 1, kOpen = 2, kNearlyFull = 3, kFull = 4, kOneGradeUp = 5 };

    ChannelList() : scroll_(kPageRows) {}

    // Empties the list: top row 0, nothing hovered or selected.
    void clear();
    // False for a channel already listed.
    bool add(const ChannelEntry& entry, std::string_view label);

    int count() const { return static_cast<int>(rows_.size()); }
    // The channel at a list index, or null.
    const ChannelRow* at(int index) const;
    // The channel shown in a visible row (0..16), or null.
    const ChannelRow* shownAt(int row) const {
        return row < 0 || row >= kPageRows ? nullptr : at(top() + row);
    }

    // --- Scrolling (only with more than a page of channels) ----------------
    int top() const { return scroll_.top(); }
    bool scrollable() const { return count() > kPageRows; }
    const ListScroll& scroll() const { return scroll_; }
    void lineUp() { moveTop(top() - 1); }
    void lineDown() { moveTop(top() + 1); }
    void pageUp() { moveTop(top() - kPageRows); }
    void pageDown() { moveTop(top() + kPageRows); }
    // The thumb's top in a track, and the top row from a dragged thumb.
    int thumbTop(int trackTop, int trackHeight, int thumbHeight) const;
    void dragThumb(int thumbTopNow, int trackTop, int trackHeight, int thumbHeight);

    // --- Hover and selection ------------------------------------------------
    int hoverRow() const { return hover_; }
    void setHover(int row) { hover_ = row >= 0 && row < kPageRows ? row : -1; }
    // The list index of the selected channel, or -1.
    int selectedIndex() const { return selected_; }
    // A press on a visible row selects its channel; an empty row or a
    // negative channel number selects nothing.
    void press(int row);
    // A double click or the row's button: selects the channel and makes it
    // the one to enter. False (nothing changes) for an empty row or a
    // negative channel number.
    bool choose(int row);
    // group id x 65536 + channel number of the chosen channel; 0 for none.
    int32_t selectedKey() const { return selectedKey_; }
    static int16_t groupOfKey(int32_t key) { return static_cast<int16_t>(key >> 16); }
    static int16_t channelOfKey(int32_t key) { return static_cast<int16_t>(key & 0xFFFF); }

    // The look of a channel for a user in a channel (group, number) whose
    // points put him in grade class 2..6.
    static ChannelLook lookOf(const ChannelRow& row, int16_t myGroup, int16_t myChannel, int gradeClass);
    // The grade class of a number of points: 2 for the first grade up to 6.
    static int gradeClassOf(int64_t points);

  private:
    void moveTop(int row);
    const ChannelRow* choosable(int row) const;

    std::vector<ChannelRow> rows_;
    std::unordered_set<int32_t> keys_;
    ListScroll scroll_;
    int hover_ = -1;
    int selected_ = -1;
    int32_t selectedKey_ = 0;
};

}  // namespace zembla
