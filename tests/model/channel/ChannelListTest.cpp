// The channel screen's list: one row per channel, the page of 17, hover and
// selection, and the icon and colour of each row.
#include <gtest/gtest.h>

#include <string>

#include "model/channel/ChannelList.h"

namespace zembla {
namespace {

// setLoad stores users, capacity and the closed flag in the entry's bytes, which add later reads
// back into the row.
ChannelEntry entry(int16_t group, int16_t channel, int16_t users = 0, int16_t capacity = 100,
                   bool closed = false) {
    ChannelEntry e;
    e.groupId = group;
    e.channel = channel;
    e.setLoad(users, capacity, closed);
    return e;
}

// Clears the list, then adds channels 1..n in group 1, so each row's channel number is its index +
// 1.
void fill(ChannelList& list, int n) {
    list.clear();
    for (int i = 0; i < n; ++i)
        list.add(entry(1, static_cast<int16_t>(i + 1)), "일반-" + std::to_string(i + 1));
}

TEST(ChannelListTest, ReadsTheLoadFromTheEntryBytesAndDropsRepeats) {
    ChannelList list;
    // 257 is 0x0101, so both of the first two bytes are 1. A negative capacity and the closed flag
    // are stored as given.
    ChannelEntry e = entry(3, 2, 257, -2, true);
    EXPECT_EQ(e.data.bytes[0], 1);  // little-endian on the wire
    EXPECT_EQ(e.data.bytes[1], 1);
    EXPECT_TRUE(list.add(e, "상급-2"));
    // Group 3, channel 2 again is refused and the first row stays. Flipping the sign of either
    // number (lines below) makes a new key and is accepted.
    EXPECT_FALSE(list.add(entry(3, 2, 5, 5), "again"));
    EXPECT_TRUE(list.add(entry(3, -2), "상급--2"));
    EXPECT_TRUE(list.add(entry(-3, 2), ""));
    ASSERT_EQ(list.count(), 3);
    const ChannelRow* r = list.at(0);
    EXPECT_EQ(r->users, 257);
    EXPECT_EQ(r->capacity, -2);
    EXPECT_TRUE(r->closed);
    EXPECT_EQ(r->label, "상급-2");
    // Any index outside 0..count−1 gives nullptr.
    EXPECT_EQ(list.at(3), nullptr);
    EXPECT_EQ(list.at(-1), nullptr);
}

TEST(ChannelListTest, SeventeenChannelsDoNotScrollEighteenReachTopOne) {
    ChannelList list;
    fill(list, 17);
    EXPECT_FALSE(list.scrollable());
    list.lineDown();
    list.pageDown();
    EXPECT_EQ(list.top(), 0);
    // The thumb track starts at 61. At top 0 the thumb sits at 61, and at the last top it sits at
    // 61 + 493, where 493 = 533 − 40.
    EXPECT_EQ(list.thumbTop(61, 533, 40), 61);

    fill(list, 18);
    EXPECT_TRUE(list.scrollable());
    list.lineDown();
    EXPECT_EQ(list.top(), 1);
    list.lineDown();
    EXPECT_EQ(list.top(), 1);
    // With 18 rows the last top is 1, so the thumb is at the far end.
    EXPECT_EQ(list.thumbTop(61, 533, 40), 61 + 493);
    list.lineUp();
    list.lineUp();
    EXPECT_EQ(list.top(), 0);
    EXPECT_EQ(list.shownAt(16)->channel, 17);
    // shownAt counts from the current top, and index 17 is past a 17-row page.
    EXPECT_EQ(list.shownAt(17), nullptr);
}

TEST(ChannelListTest, PagesAndThumbDragStayInRangeAndForgetTheHover) {
    ChannelList list;
    fill(list, 50);  // top 0..33
    list.setHover(4);
    // pageDown moves 17 rows and drops the hover. A second pageDown would reach 34 but stops at
    // 33, and pageUp from 33 gives 16.
    list.pageDown();
    EXPECT_EQ(list.top(), 17);
    EXPECT_EQ(list.hoverRow(), -1);
    list.pageDown();
    EXPECT_EQ(list.top(), 33);
    list.pageUp();
    EXPECT_EQ(list.top(), 16);
    // 246 of 493 track pixels is just under half, and half of 33 comes out as top 16.
    list.dragThumb(61 + 493 / 2, 61, 533, 40);  // 50 % of 33
    EXPECT_EQ(list.top(), 16);
    list.dragThumb(61 + 493, 61, 533, 40);
    EXPECT_EQ(list.top(), 33);
    // The thumb is already at the end, so this drag leaves top at 33.
    list.setHover(2);
    list.dragThumb(61 + 493, 61, 533, 40);
    EXPECT_EQ(list.hoverRow(), 2) << "a drag that does not move the top keeps the hover";
    // clear resets the top to 0 and the hover to −1.
    list.clear();
    EXPECT_EQ(list.top(), 0);
    EXPECT_EQ(list.hoverRow(), -1);
}

TEST(ChannelListTest, NegativeChannelCanBeHoveredButNotSelectedOrChosen) {
    ChannelList list;
    list.add(entry(2, 1), "a");
    list.add(entry(2, -1), "b");
    list.setHover(1);
    EXPECT_EQ(list.hoverRow(), 1);
    list.press(0);
    EXPECT_EQ(list.selectedIndex(), 0);
    // Pressing a row with a negative channel clears the selection instead of keeping row 0.
    list.press(1);
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_FALSE(list.choose(1));
    // A failed choose leaves the selected key at 0.
    EXPECT_EQ(list.selectedKey(), 0);
    list.press(5);  // an empty row
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_FALSE(list.choose(5));
    ASSERT_TRUE(list.choose(0));
    EXPECT_EQ(list.selectedIndex(), 0);
    // The key is group × 65536 + channel, so 2 × 65536 + 1 = 131073, and groupOfKey and
    // channelOfKey split it back.
    EXPECT_EQ(list.selectedKey(), 2 * 65536 + 1);
    EXPECT_EQ(ChannelList::groupOfKey(list.selectedKey()), 2);
    EXPECT_EQ(ChannelList::channelOfKey(list.selectedKey()), 1);
}

TEST(ChannelListTest, ChoosingFollowsTheTopRow) {
    ChannelList list;
    fill(list, 20);
    // A page move would give top 17, but 20 rows allow at most 20 − 17 = 3.
    list.pageDown();  // top 3
    // choose takes a shown-row index. Shown row 0 at top 3 is list index 3, which is channel 4
    // with key 65536 + 4.
    ASSERT_TRUE(list.choose(0));
    EXPECT_EQ(list.selectedIndex(), 3);
    EXPECT_EQ(list.selectedKey(), 65536 + 4);
}

// A user of grade class 3 in channel 3-7.
TEST(ChannelListTest, IconAndToneByLoadGradeAndMyChannel) {
    // Rows are written as group, channel, users, capacity, closed, label. Each is judged with my
    // group 3, my channel 7 and grade class 3.
    const struct {
        ChannelRow row;
        ChannelLook look;
        const char* what;
    } cases[] = {
        {{3, 1, 10, 100, false, ""}, {ChannelList::kOpen, ChannelTone::Open}, "my grade, room to spare"},
        {{1, 1, 10, 100, false, ""}, {ChannelList::kOpen, ChannelTone::Open}, "open to all"},
        {{3, 1, 20, 21, false, ""}, {ChannelList::kNearlyFull, ChannelTone::Open}, "20 of 21 is above 95 %"},
        {{3, 1, 19, 20, false, ""}, {ChannelList::kOpen, ChannelTone::Open}, "19 of 20 is exactly 95 %"},
        {{3, 1, 100, 100, false, ""}, {ChannelList::kFull, ChannelTone::Open}, "full in my grade"},
        {{3, 1, 120, 100, false, ""}, {ChannelList::kFull, ChannelTone::Open}, "over full"},
        {{3, 1, 10, 100, true, ""}, {ChannelList::kClosed, ChannelTone::Open}, "closed"},
        {{4, 1, 10, 100, false, ""}, {ChannelList::kOneGradeUp, ChannelTone::OneGradeUp}, "one grade up"},
        {{5, 1, 10, 100, false, ""}, {ChannelList::kFull, ChannelTone::Other}, "two grades up"},
        {{2, 1, 10, 100, false, ""}, {ChannelList::kFull, ChannelTone::Other}, "a grade below"},
        {{3, 7, 100, 100, false, ""}, {ChannelList::kMine, ChannelTone::Open}, "mine, even when full"},
        {{3, 7, 10, 100, true, ""}, {ChannelList::kMine, ChannelTone::Open}, "mine, even when closed"},
        {{4, 7, 10, 100, false, ""},
         {ChannelList::kOneGradeUp, ChannelTone::OneGradeUp},
         "same number, other group"},
        {{3, 1, 0, 0, false, ""}, {ChannelList::kFull, ChannelTone::Open}, "no capacity"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChannelList::lookOf(c.row, 3, 7, 3), c.look) << c.what;
    const ChannelRow upMine{4, 7, 10, 100, false, ""};
    // With my group 4 and channel 7, the row (4, 7) is mine, and kMine wins over the one-grade-up
    // icon.
    EXPECT_EQ(ChannelList::lookOf(upMine, 4, 7, 3).icon, ChannelList::kMine)
        << "mine in a channel a grade up";
}

TEST(ChannelListTest, GradeClassRunsFromTwoToSix) {
    // Grades out of range clamp: 0 and −50 give class 2, and INT64_MAX gives class 6.
    EXPECT_EQ(ChannelList::gradeClassOf(0), 2);
    EXPECT_EQ(ChannelList::gradeClassOf(-50), 2);
    EXPECT_EQ(ChannelList::gradeClassOf(INT64_MAX), 6);
}

}  // namespace
}  // namespace zembla
