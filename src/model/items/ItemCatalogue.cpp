/*
 * Looks item codes up in a fixed table by a linear scan, with one shared fallback entry for every
 * unknown code. Whether a code is known is decided by address: entryOf returns the fallback entry
 * itself, so comparing addresses tells a hit from a miss. ItemState works out an owned record's
 * state from its period, use counts and first-use date.
 */
#include "model/items/ItemCatalogue.h"

#include <algorithm>

namespace zembla {
namespace {

struct CatalogueEntry {
    int32_t code;
    std::string_view name, description, picture;
};

constexpr CatalogueEntry kCatalogue[] = {
    {kJumpPassItem, "점프 입장권 아이템",
     "입장 가능한 등급보다 한 단계 더 높은 등급의 서버나 채널에 입장 할 수 있도록 해주는 아이템입니다.",
     "image\\gameitem\\item_jump.bmp"},
    {kSuperRoomItem, "슈퍼 방장 아이템",
     "막강한 방장 권한을 부여하여 유저를 강제퇴장 시킬 수 있도록 해주고 방 리스트를 제일 위로 올려주는 "
     "아이템입니다.",
     "image\\gameitem\\item_supermaster.bmp"},
    {kPlusPointItem, "플러스 포인트 아이템",
     "게임에서 승리하였을 경우 보통때 보다 더 많은 점수를 얻을 수 있도록 해주는 아이템입니다.",
     "image\\gameitem\\item_pluspoint.bmp"},
    {kSuperMagicEyeItem, "슈퍼 매직아이 아이템", "", ""},
};
constexpr CatalogueEntry kUnknown = {0, "알 수 없는 아이템", "", ""};

const CatalogueEntry& entryOf(int32_t code) {
    for (const CatalogueEntry& e : kCatalogue)
        if (e.code == code) return e;
    return kUnknown;
}

}  // namespace

bool IsKnownItem(int32_t code) {
    return &entryOf(code) != &kUnknown;
}

ItemStatus ItemState(const GameItemInfo& item, time_t now) {
    ItemStatus s;
    // A negative period or use limit returns the default: Unusable, with no time left.
    if (item.periodDays < 0 || item.usesAllowed < 0) return s;
    // The period branch below replaces this state whenever periodDays > 0.
    if (item.usesAllowed > 0 && item.usesMade >= item.usesAllowed) s.state = ItemStateKind::Expired;
    if (item.periodDays > 0) {
        if (item.usesMade == 0) {
            s.state = ItemStateKind::Usable;
        } else if (const time_t firstUse = calendarTime(item.firstUse); firstUse == 0) {
            // A started record without a real start date has no period to
            // measure: it counts as unusable, not as running for ever.
            s.state = ItemStateKind::Unusable;
        } else {
            // A first use after now (the clocks disagree) counts as just started.
            const int64_t passed = std::max<int64_t>(0, (int64_t(now) - int64_t(firstUse)) / 60);
            // Example: a 7-day item first used 2 days ago gives period 10080 and passed 2880, so
            // 7200 minutes remain and endTime is now + 432000 s.
            const int64_t period = int64_t(item.periodDays) * 1440;
            if (passed < period) {
                s.state = ItemStateKind::Running;
                s.remainingMinutes = period - passed;
                s.endTime = now + time_t(s.remainingMinutes * 60);
            } else {
                s.state = ItemStateKind::Expired;
            }
        }
    }
    return s;
}

std::string_view ItemName(int32_t code) {
    // Every unknown code gets the same name, with an empty description and picture.
    return entryOf(code).name;
}
std::string_view ItemDescription(int32_t code) {
    return entryOf(code).description;
}
std::string_view ItemPicture(int32_t code) {
    return entryOf(code).picture;
}

std::string ItemDisplayName(int32_t code, int periodDays) {
    std::string name(ItemName(code));
    // Example: code 401 with 30 days gives its name followed by " (30일)"; 0 or a negative period
    // adds nothing.
    if (periodDays > 0) name += " (" + std::to_string(periodDays) + "일)";
    return name;
}

}  // namespace zembla
