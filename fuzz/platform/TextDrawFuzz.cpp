// Text from a server or a file is any bytes. Drawing it must stay inside the
// clip rectangle and return the measured width.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "gfx/CPage.h"
#include "platform/Font.h"

using namespace zembla;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<Font> fonts[2] = {Font::open("굴림", 12), Font::open("굴림체", 13)};
    if (size < 4 || !fonts[0] || !fonts[1]) return 0;
    Font& font = *fonts[data[0] & 1];
    const int x = static_cast<int8_t>(data[1]), y = static_cast<int8_t>(data[2]) / 4;
    const int clipLeft = data[3] % 48;
    const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);

    CPage page;
    page.create(64, 24);
    page.fillRect(0, 0, 63, 23, 0x1234);
    page.setClip(clipLeft, 2, clipLeft + 15, 21);
    page.enableClip(true);
    const int width = font.draw(page, x, y, text, 0x7FFF);
    if (width != font.measure(text)) std::abort();
    for (int py = 0; py < 24; ++py) {
        for (int px = 0; px < 64; ++px) {
            const bool inside = px >= clipLeft && px <= clipLeft + 15 && py >= 2 && py <= 21;
            if (!inside && page.pixel(px, py) != 0x1234) std::abort();
        }
    }
    return 0;
}
