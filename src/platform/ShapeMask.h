// A window's outline ("window region"): which pixels of its rectangle belong
// to it. Kept as runs of inside pixels per row, so hit tests scan a few runs
// and composition copies whole runs.
#pragma once

#include <cstdint>
#include <vector>

namespace zembla {

class CPage;

class ShapeMask {
  public:
    struct Run {
        uint16_t begin, end;  // [begin, end) in the row
    };

    ShapeMask() = default;
    // Every pixel of a page that is not exactly `key` is inside; a page
    // without key pixels gives its whole rectangle.
    static ShapeMask fromPage(const CPage& page, uint16_t key);
    // rows: height strings of width characters, '#' inside (tests and tools).
    static ShapeMask fromText(const std::vector<const char*>& rows);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    bool contains(int x, int y) const;
    const Run* rowBegin(int y) const { return runs_.data() + rowStart_[y]; }
    const Run* rowEnd(int y) const { return runs_.data() + rowStart_[y + 1]; }

  private:
    void begin(int width, int height);
    void addRun(int begin, int end) { runs_.push_back({uint16_t(begin), uint16_t(end)}); }
    void endRow() { rowStart_.push_back(static_cast<uint32_t>(runs_.size())); }

    int width_ = 0, height_ = 0;
    std::vector<Run> runs_;
    std::vector<uint32_t> rowStart_;  // height + 1 entries
};

}  // namespace zembla
