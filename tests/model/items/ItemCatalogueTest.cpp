// The state of an owned item record at a server time, and the catalogue's names.
#include "model/items/ItemCatalogue.h"

#include <gtest/gtest.h>

namespace zembla {
namespace {

// Only year, month, day, hour and minute are set; the third field and the last two stay 0.
SystemTime at(int year, int month, int day, int hour = 0, int minute = 0) {
    return {uint16_t(year), uint16_t(month), 0, uint16_t(day), uint16_t(hour), uint16_t(minute), 0, 0};
}

TEST(ItemCatalogueTest, StateOfARecordAtAGivenTime) {
    const SystemTime first = at(2026, 3, 1, 12, 0);
    // calendarTime returns 0 for a date it cannot convert, so a nonzero start shows the base date
    // converts.
    const time_t start = calendarTime(first);
    ASSERT_NE(start, 0);
    // A 30-day period is 30 × 1440 = 43200 minutes from firstUse. Running cases count down from
    // that, e.g. 10 minutes in leaves 43190.
    struct Case {
        const char* what;
        int period, allowed, made;
        int64_t minutesLater;
        ItemStateKind state;
        int64_t remaining;
    } cases[] = {
        {"period, no use yet", 30, 0, 0, 0, ItemStateKind::Usable, 0},
        {"running at its start", 30, 0, 1, 0, ItemStateKind::Running, 43200},
        {"running one minute before the end", 30, 0, 1, 43199, ItemStateKind::Running, 1},
        {"expired at the end", 30, 0, 1, 43200, ItemStateKind::Expired, 0},
        {"used up, no period", 0, 3, 3, 0, ItemStateKind::Expired, 0},
        {"partly used, no period", 0, 3, 1, 0, ItemStateKind::Unusable, 0},
        {"negative period", -1, 3, 0, 0, ItemStateKind::Unusable, 0},
        {"negative uses", 30, -1, 0, 0, ItemStateKind::Unusable, 0},
        {"period overrides used up", 30, 1, 1, 10, ItemStateKind::Running, 43190},
        {"negative uses made, no period", 0, 3, -1, 0, ItemStateKind::Unusable, 0},
        {"first use after now counts as just started", 30, 0, 1, -90, ItemStateKind::Running, 43200},
    };
    for (const Case& c : cases) {
        GameItemInfo item;
        item.periodDays = int16_t(c.period);
        item.usesAllowed = int16_t(c.allowed);
        item.usesMade = int16_t(c.made);
        item.firstUse = first;
        // The time now is the first-use time plus minutesLater × 60 seconds.
        const ItemStatus s = ItemState(item, start + time_t(c.minutesLater * 60));
        EXPECT_EQ(s.state, c.state) << c.what;
        EXPECT_EQ(s.remainingMinutes, c.remaining) << c.what;
        if (s.state == ItemStateKind::Running) {
            // The end is now plus the remaining minutes, e.g. 10 + 43190 = 43200 minutes after
            // first use.
            EXPECT_EQ(s.endTime, start + time_t((c.minutesLater + c.remaining) * 60)) << c.what;
        }
    }
}

TEST(ItemCatalogueTest, AStartedItemWithoutARealStartDateIsUnusable) {
    GameItemInfo item;
    item.periodDays = 30;
    item.usesMade = 1;
    const time_t now = calendarTime(at(2026, 3, 1));
    // Each of these first-use dates makes a started 30-day item Unusable.
    for (const SystemTime& bad : {at(1601, 1, 1), at(30827, 12, 31, 23, 59), SystemTime{}}) {
        item.firstUse = bad;
        EXPECT_EQ(ItemState(item, now).state, ItemStateKind::Unusable) << bad.year;
    }
    item.usesMade = 0;  // not started: the date is not read
    EXPECT_EQ(ItemState(item, now).state, ItemStateKind::Usable);
}

TEST(ItemCatalogueTest, NamesAndBadDates) {
    EXPECT_EQ(ItemName(401), "슈퍼 방장 아이템");
    EXPECT_EQ(ItemName(1369), "슈퍼 매직아이 아이템");
    // An unknown id gives the fallback name.
    EXPECT_EQ(ItemName(7), "알 수 없는 아이템");
    EXPECT_EQ(ItemPicture(201), "image\\gameitem\\item_jump.bmp");
    EXPECT_EQ(ItemDisplayName(501, 30), "플러스 포인트 아이템 (30일)");
    // A period of 0 leaves the name without the day suffix.
    EXPECT_EQ(ItemDisplayName(501, 0), "플러스 포인트 아이템");
    // An impossible day, month 13 and the all-zero value each convert to 0.
    EXPECT_EQ(calendarTime(at(2026, 2, 30)), 0);
    EXPECT_EQ(calendarTime(at(2026, 13, 1)), 0);
    EXPECT_EQ(calendarTime(SystemTime{}), 0);
}

}  // namespace
}  // namespace zembla
