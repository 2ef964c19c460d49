// PageTransform: what a scene placement applies to every key drawn while it is
// active — scale and rotation about a pivot, and an overall level.
#pragma once

namespace zembla {

struct PageTransform {
    int active = 0;
    int pivotX = 0, pivotY = 0;
    int scaleX = 100, scaleY = 100;  // percent
    float rotation = 0;              // degrees
    int level = 31;                  // 0..31; 31 = unchanged
};

}  // namespace zembla
