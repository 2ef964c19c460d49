/*
 * Splits a notice into lines and sizes its window from the longest line, measured in CP949 bytes
 * rather than UTF-8 bytes, then places the OK button within that size.
 */
#include "notices/NoticeLayout.h"

#include <algorithm>

#include "protocol/Cp949.h"

namespace zembla {

namespace {
constexpr int kOkWidth = 40, kOkHeight = 20, kOkHalf = 20, kOkBelowLines = 15;
}  // namespace

size_t NoticeLayout::cp949Length(std::string_view utf8) {
    uint8_t out[kMaxBytes + 2];
    return Cp949::fromUtf8(utf8, out, sizeof out);
}

NoticeLayout::NoticeLayout(std::string_view text, int pageWidth, int pageHeight) {
    size_t longest = 0;
    if (cp949Length(text) <= kMaxBytes && !text.empty()) {
        std::string line;
        auto take = [&] {
            longest = std::max(longest, cp949Length(line));
            lines_.push_back(std::move(line));
            line.clear();
        };
        for (const char c : text) {
            if (static_cast<int>(lines_.size()) == kMaxLines) break;
            if (c == '\r') continue;
            if (c == '\n')
                take();
            else
                line += c;
        }
        // A last line with no trailing newline is kept, but nothing is added after a final
        // newline: "a\nb" gives two lines and "a\n" gives one.
        if (!line.empty() && static_cast<int>(lines_.size()) < kMaxLines) take();
    }
    const int n = static_cast<int>(lines_.size());
    // At least as wide as its OK button, so an empty notice can still be closed.
    const int wanted = std::max(static_cast<int>(longest) * kByteWidth + kSideMargin, kMinWidth);
    // A longest line of 10 CP949 bytes wants 10 × 7 + 20 = 90, which is above the minimum of 60; a
    // page 80 wide cuts it to 80.
    width_ = std::min(wanted, pageWidth);
    height_ = std::min(n * kLineHeight + kFrameHeight, pageHeight);
}

int NoticeLayout::okX() const {
    // Width 60 gives clamp(60 / 2 − 20, 0, 60 − 40), which is 10.
    return std::clamp(width_ / 2 - kOkHalf, 0, std::max(0, width_ - kOkWidth));
}

int NoticeLayout::okY() const {
    const int y = static_cast<int>(lines_.size()) * kLineHeight + kOkBelowLines;
    // With 3 lines, y = 3 × 16 + 15 = 63, and the height of 98 allows up to 78, so 63 stands.
    return std::clamp(y, 0, std::max(0, height_ - kOkHeight));
}

}  // namespace zembla
