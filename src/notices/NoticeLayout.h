// NoticeLayout: the notice dialog's lines and size. The text is cut into
// lines at "\n" ("\r" is skipped), at most 50 lines; the first is the title.
// A text of 1024 bytes or more is not shown (no lines). The window is 7
// pixels a byte of the longest line plus 20 wide and 16 pixels a line plus
// 50 high, at least wide enough for its OK button and never larger than the
// page it shows on; what does not fit is cut by the window's edge.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zembla {

class NoticeLayout {
  public:
    static constexpr size_t kMaxBytes = 1023;  // CP949 bytes
    static constexpr int kMaxLines = 50;
    static constexpr int kByteWidth = 7, kLineHeight = 16;
    static constexpr int kSideMargin = 20, kFrameHeight = 50;
    static constexpr int kMinWidth = 60;  // the OK button and its margins

    // text: UTF-8; pageWidth, pageHeight: the largest window allowed.
    NoticeLayout(std::string_view text, int pageWidth, int pageHeight);

    const std::vector<std::string>& lines() const { return lines_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The OK button's place: (width / 2 - 20, lines × 16 + 15), kept inside the window.
    int okX() const;
    int okY() const;

    static size_t cp949Length(std::string_view utf8);

  private:
    std::vector<std::string> lines_;
    int width_ = 0, height_ = 0;
};

}  // namespace zembla
