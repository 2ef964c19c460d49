/*
 * Maps item kinds to their tooltip and name texts and to seat effect flags, and turns a random
 * draw into the kind a caught item becomes.
 */
#include "model/match/ItemRules.h"

#include "model/core/SeededRandom.h"

namespace zembla::ItemRules {

namespace {

// Index = kind; kinds 12..15 have no name.
constexpr const char* kNames[] = {"",          "뒤집기",          "아이템없애기", "썬글라스",
                                  "힌트하나!", "마우스 영역제한", "쉴드",         "반사",
                                  "타임다운",  "타임업",          "쿵쿵쿵",       "별을 쏟다!!"};
// The count of the table, so itemName gives an empty string for kind 0, for any kind from 12 up
// and for negative kinds.
constexpr int kNameCount = int(sizeof kNames / sizeof kNames[0]);

}  // namespace

const char* slotTooltip(int kind) {
    switch (kind) {
        case kBlowOut:
            return "상대방 아이템을 모두 없앤다.";
        case kExactHint:
            return "틀린 부분을 알려준다.";
        case kAreaHint:
            return "틀린 부분의 범위를 알려준다.";
        default:
            return "";
    }
}

const char* itemName(int kind) {
    return kind > 0 && kind < kNameCount ? kNames[kind] : "";
}

// Shield (6) and reflection (7) map to kShieldFlag and kReflectionFlag; kinds 2, 4, 8 and 9 and
// every kind outside 1..11 set no flag.
int effectFlag(int kind) {
    switch (kind) {
        case 1:
            return 0;
        case 3:
            return 2;
        case 5:
            return 4;
        case 6:
            return 3;
        case 7:
            return 5;
        case 10:
            return 1;
        case 11:
            return 6;
        default:
            return -1;
    }
}

// For r in 0..11 the outcomes split 3 : 4 : 5, so a blow-out comes 1 time in 4, an exact hint 1 in
// 3 and an area hint 5 in 12.
int caughtItemFor(int r) {
    return r < 3 ? kBlowOut : r < 7 ? kExactHint : kAreaHint;
}

int pickCaughtItem(SeededRandom& random) {
    return caughtItemFor(random.below(12));
}

}  // namespace zembla::ItemRules
