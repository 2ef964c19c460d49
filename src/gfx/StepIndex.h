// StepIndex: finds, in logarithmic time, the first step of an animation whose
// end time is at or after a given time.
//
// Built once at load over the animation's stepEnd table. Inner nodes split the
// step range at its middle step and send a time greater than that step's end to
// the right half; leaves hold at most four steps and are scanned in order. The
// nodes live in one flat array in depth-first order, so a lookup touches a few
// cache lines and allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zembla {

class StepIndex {
  public:
    static constexpr int kLeafSize = 4;

    void build(const std::vector<uint32_t>& stepEnd);
    // First step whose end is >= t, or -1 when t is past the last end (or there
    // are no steps). `stepEnd` must be the table the index was built over.
    int firstAtOrAfter(const std::vector<uint32_t>& stepEnd, uint32_t t) const;

  private:
    struct Node {
        int32_t first;  // first step of the range
        int32_t last;   // last step of the range (inclusive)
        int32_t right;  // index of the right child node; -1 for a leaf (left child is the next node)
    };
    int32_t buildRange(int32_t first, int32_t last);
    std::vector<Node> nodes_;
};

}  // namespace zembla
