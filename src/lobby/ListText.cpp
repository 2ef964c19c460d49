/*
 * Draws one line of list text clipped to its box. Every entry point first turns the CP949 text
 * into UTF-8 in a stack buffer sized from kMaxBytes, and draw measures, aligns and centres it.
 * ClipToBox narrows the page's clip for the length of one draw and puts it back on leaving.
 */
#include "lobby/ListText.h"

#include <algorithm>
#include <cstring>

#include "gfx/CPage.h"
#include "platform/Font.h"
#include "protocol/Cp949.h"

namespace zembla {

namespace {
// The UTF-8 room needed for kMaxBytes of CP949; each buffer adds a little to this.
constexpr size_t kUtf8Cap = Cp949::utf8Bound(ListText::kMaxBytes);

// Restores the page's clip when it leaves.
class ClipToBox {
  public:
    ClipToBox(CPage& page, const Rect& box) : page_(page), on_(page.clipEnabled()), old_(page.clipRect()) {
        // Box edges are exclusive, clip edges inclusive: a box from 10 to 50 clips columns 10 to
        // 49. An active clip narrows it further, so a clip right edge of 40 gives 10 to 40.
        int l = box.left, t = box.top, r = box.right - 1, b = box.bottom - 1;
        if (on_) {
            l = std::max(l, old_.left), t = std::max(t, old_.top);
            r = std::min(r, old_.right), b = std::min(b, old_.bottom);
        }
        // An inverted or wholly off-page clip is reported so the caller draws nothing.
        empty_ = r < l || b < t || r < 0 || b < 0 || l >= page.width() || t >= page.height();
        page_.setClip(l, t, r, b);
        page_.enableClip(true);
    }
    ~ClipToBox() {
        page_.setClip(old_.left, old_.top, old_.right, old_.bottom);
        page_.enableClip(on_);
    }
    bool empty() const { return empty_; }

  private:
    CPage& page_;
    bool on_;
    CPage::ClipRect old_;
    bool empty_ = false;
};
}  // namespace

std::string_view ListText::toUtf8(std::string_view cp949, char* buf, size_t cap) {
    // Input is capped at kMaxBytes before conversion, which keeps the result within the buffers
    // sized from kUtf8Cap.
    const size_t n = std::min(cp949.size(), kMaxBytes);
    const size_t keep = Cp949::fitLength(reinterpret_cast<const uint8_t*>(cp949.data()), n, n);
    const size_t len = Cp949::toUtf8(reinterpret_cast<const uint8_t*>(cp949.data()), keep, buf, cap);
    return {buf, len};
}

void ListText::draw(CPage& page, const Rect& box, std::string_view utf8, TextAlign align,
                    uint16_t colour) const {
    if (!font_ || utf8.empty() || box.empty()) return;
    ClipToBox clip(page, box);
    if (clip.empty()) return;
    const int x = box.left + alignedX(align, box.width(), font_->measure(utf8));
    // The line is centred vertically: a box 20 high and a line height of 14 give a y of top plus
    // 3.
    const int y = box.top + (box.height() - font_->lineHeight()) / 2;
    font_->draw(page, x, y, utf8, colour);
}

void ListText::drawCp949(CPage& page, const Rect& box, std::string_view cp949, TextAlign align,
                         uint16_t colour) const {
    char buf[kUtf8Cap + 1];
    draw(page, box, toUtf8(cp949, buf, kUtf8Cap), align, colour);
}

bool ListText::fits(std::string_view cp949, int width) const {
    if (!font_) return true;
    char buf[kUtf8Cap + 1];
    return font_->measure(toUtf8(cp949, buf, kUtf8Cap)) <= width;
}

void ListText::drawCut(CPage& page, const Rect& box, std::string_view cp949, TextAlign align,
                       uint16_t colour) const {
    if (!font_) return;
    // The extra bytes leave room for the three dots written after the kept text.
    char buf[kUtf8Cap + 4];
    std::string_view text = toUtf8(cp949, buf, kUtf8Cap);
    if (font_->measure(text) <= box.width()) {
        draw(page, box, text, align, colour);
        return;
    }
    // Drop whole characters from the end until the text with "..." fits.
    size_t len = text.size();
    while (len > 0) {
        // Steps back over UTF-8 continuation bytes (10xxxxxx), so the cut lands on the start of a
        // character; a three-byte character moves len back by 3.
        do --len;
        while (len > 0 && (static_cast<unsigned char>(buf[len]) & 0xC0) == 0x80);
        std::memcpy(buf + len, "...", 3);
        if (font_->measure({buf, len + 3}) <= box.width()) break;
    }
    // The dots are written again because the loop may end with len at 0 without writing them; then
    // only the dots are drawn.
    std::memcpy(buf + len, "...", 3);
    draw(page, box, {buf, len + 3}, align, colour);
}

}  // namespace zembla
