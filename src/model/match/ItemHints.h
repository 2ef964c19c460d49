// The hints a hint item gives on the shown picture: the exact hint marks one
// unfound difference for 1560 ms, the area hint a circle somewhere within
// 80 pixels of one for 4600 ms. The difference and the offset come from the
// match's random source. A hint whose difference is found goes away.
#pragma once

#include <cstdint>

namespace zembla {

class FindMarks;
class SeededRandom;
struct ShownPicture;

inline constexpr uint32_t kExactHintMs = 1560;
inline constexpr uint32_t kAreaHintMs = 4600;

struct HintMark {
    bool active = false;
    int difference = -1;
    int x = 0, y = 0;  // drawing point relative to each picture's origin
    uint32_t startMs = 0;
};

class ItemHints {
  public:
    // Both false when every difference of the picture is already found: the
    // item is used all the same.
    bool showExact(const ShownPicture& picture, const FindMarks& marks, SeededRandom& random, uint32_t nowMs);
    bool showArea(const ShownPicture& picture, const FindMarks& marks, SeededRandom& random, uint32_t nowMs);
    // A find of difference k ends a hint pointing at it.
    void cancelFor(int k);
    // Hints past their time go away.
    void update(uint32_t nowMs);
    void clear() { *this = ItemHints{}; }

    const HintMark& exact() const { return exact_; }
    const HintMark& area() const { return area_; }

  private:
    HintMark exact_;
    HintMark area_;
};

}  // namespace zembla
