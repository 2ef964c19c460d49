/*
 * Builds and searches a flat preorder tree over an animation's running step end times. build must
 * run again whenever that table changes.
 */
#include "gfx/StepIndex.h"

namespace zembla {

void StepIndex::build(const std::vector<uint32_t>& stepEnd) {
    nodes_.clear();
    if (stepEnd.empty()) return;
    nodes_.reserve(stepEnd.size() / 2 + 2);
    buildRange(0, int32_t(stepEnd.size()) - 1);
}

int32_t StepIndex::buildRange(int32_t first, int32_t last) {
    const int32_t self = int32_t(nodes_.size());
    nodes_.push_back({first, last, -1});
    if (last - first + 1 <= kLeafSize) return self;
    // Example: 10 steps split into 0..4 and 5..9, and those split again into 0..2 with 3..4, and
    // 5..7 with 8..9.
    const int32_t mid = first + (last - first) / 2;
    buildRange(first, mid);  // left child: self + 1
    const int32_t right = buildRange(mid + 1, last);
    nodes_[size_t(self)].right = right;
    return self;
}

int StepIndex::firstAtOrAfter(const std::vector<uint32_t>& stepEnd, uint32_t t) const {
    // A time past the last end returns -1 at once, without a descent.
    if (nodes_.empty() || stepEnd.empty() || t > stepEnd.back()) return -1;
    int32_t n = 0;
    for (;;) {
        const Node& node = nodes_[size_t(n)];
        if (node.right < 0) {
            for (int32_t i = node.first; i <= node.last; ++i)
                if (stepEnd[size_t(i)] >= t) return i;
            return -1;
        }
        const int32_t mid = node.first + (node.last - node.first) / 2;
        n = t > stepEnd[size_t(mid)] ? node.right : n + 1;
    }
}

}  // namespace zembla
