/*
 * Keeps the server's channel rows in arrival order, with a set of packed group and channel
 * identities that rejects repeats, and a ListScroll that shows 17 rows at a time. Hover and press
 * take visible rows and turn them into list indices through top(), and any move that changes top()
 * clears the hover. lookOf builds a row's icon and tone from how full it is, whether it is closed,
 * its grade group and whether it is the user's own channel, and later rules override earlier ones.
 */
#include "model/channel/ChannelList.h"

#include "model/results/LevelRule.h"

namespace zembla {

namespace {
int32_t keyOf(int16_t group, int16_t channel) {
    // Only channels of 0 or more are chosen, so the sum never borrows from the group part: group
    // 3, channel 7 gives 196615, which the shift and mask split back into 3 and 7.
    return static_cast<int32_t>(group) * 65536 + channel;
}
// Both numbers together, so that negative channels stay distinct.
int32_t identityOf(int16_t group, int16_t channel) {
    // Each number becomes an unsigned 16-bit half, so group 3 with channel -1 gives 0x0003FFFF,
    // and every pair maps to a distinct value.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(group)) << 16 |
                                static_cast<uint16_t>(channel));
}
}  // namespace

void ChannelList::clear() {
    rows_.clear();
    keys_.clear();
    // With no rows the scroll has nothing to scroll, so its top returns to row 0.
    scroll_.setCount(0, false);
    hover_ = -1;
    selected_ = -1;
    selectedKey_ = 0;
}

bool ChannelList::add(const ChannelEntry& entry, std::string_view label) {
    // A failed insert means this group and channel pair is already listed, and the row is dropped.
    if (!keys_.insert(identityOf(entry.groupId, entry.channel)).second) return false;
    rows_.push_back(
        {entry.groupId, entry.channel, entry.users(), entry.capacity(), entry.closed(), std::string(label)});
    // The scroll is allowed only once the count passes 17 rows.
    scroll_.setCount(count(), scrollable());
    return true;
}

const ChannelRow* ChannelList::at(int index) const {
    return index >= 0 && index < count() ? &rows_[static_cast<size_t>(index)] : nullptr;
}

void ChannelList::moveTop(int row) {
    // With a page or less of rows, top() stays at 0.
    if (!scrollable()) return;
    const int before = top();
    scroll_.setTop(row);
    if (top() != before) hover_ = -1;
}

int ChannelList::thumbTop(int trackTop, int trackHeight, int thumbHeight) const {
    return scroll_.thumbTop(trackTop, trackHeight, thumbHeight);
}

void ChannelList::dragThumb(int thumbTopNow, int trackTop, int trackHeight, int thumbHeight) {
    const int before = top();
    scroll_.dragThumb(thumbTopNow, trackTop, trackHeight, thumbHeight);
    if (top() != before) hover_ = -1;
}

const ChannelRow* ChannelList::choosable(int row) const {
    const ChannelRow* r = shownAt(row);
    return r && r->channel >= 0 ? r : nullptr;
}

void ChannelList::press(int row) {
    // A press changes only the selected index, not selectedKey_, so the channel to enter is still
    // the last one chosen.
    selected_ = choosable(row) ? top() + row : -1;
}

bool ChannelList::choose(int row) {
    const ChannelRow* r = choosable(row);
    if (!r) return false;
    selected_ = top() + row;
    selectedKey_ = keyOf(r->groupId, r->channel);
    return true;
}

ChannelLook ChannelList::lookOf(const ChannelRow& row, int16_t myGroup, int16_t myChannel, int gradeClass) {
    ChannelLook look;
    // A row that is full or over capacity keeps the default kFull icon.
    if (row.users < row.capacity)
        // More than 95 % full, counted in whole numbers: 20 of 21 is, 19 of 20 is not.
        look.icon = int64_t{row.users} * 100 > int64_t{row.capacity} * 95 ? kNearlyFull : kOpen;
    if (row.closed) look.icon = kClosed;
    // Group 1 counts as open for every grade class.
    if (row.groupId == gradeClass || row.groupId == 1) {
        look.tone = ChannelTone::Open;
    } else if (row.groupId == gradeClass + 1) {
        look.icon = kOneGradeUp;
        look.tone = ChannelTone::OneGradeUp;
    } else {
        look.icon = kFull;
        look.tone = ChannelTone::Other;
    }
    // The channel I am in always shows as mine, whatever its group.
    if (row.groupId == myGroup && row.channel == myChannel) look.icon = kMine;
    return look;
}

int ChannelList::gradeClassOf(int64_t points) {
    return LevelRule::gradeOf(LevelRule::levelOf(points)) + 1;
}

}  // namespace zembla
