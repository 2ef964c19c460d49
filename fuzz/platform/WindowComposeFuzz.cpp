// A window tree built from the bytes: any rectangles (off the page, empty,
// nested), any outlines, any z-order and visibility. Composing it must stay in
// the page, and a hit must land on a window that is shown and whose outline
// holds the point.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "gfx/CPage.h"
#include "platform/Compositor.h"
#include "platform/EventLoop.h"
#include "platform/WindowManager.h"

using namespace zembla;

namespace {

struct Byte {
    const uint8_t* p;
    size_t n;
    uint8_t next() {
        if (!n) return 0;
        --n;
        return *p++;
    }
};

struct Filled : Window {
    uint16_t colour = 0;
    void onPaint(PaintContext& ctx) override {
        ctx.page.fillRect(ctx.bounds.left, ctx.bounds.top, ctx.bounds.right - 1, ctx.bounds.bottom - 1,
                          colour);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static EventLoop loop;
    WindowManager wm(loop, 40, 30);
    Byte in{data, size};
    std::vector<std::unique_ptr<Filled>> windows;
    const int count = in.next() % 8;
    for (int i = 0; i < count; ++i) {
        auto w = std::make_unique<Filled>();
        Window& parent =
            windows.empty() || (in.next() & 1) ? wm.desktop() : *windows[in.next() % windows.size()];
        const int x = static_cast<int8_t>(in.next()) / 2, y = static_cast<int8_t>(in.next()) / 2;
        const int width = in.next() % 48, height = in.next() % 40;
        w->colour = static_cast<uint16_t>(in.next() | in.next() << 8) & 0x7FFF;
        w->create(parent, Rect::ofSize(x, y, width, height), in.next() % 4 != 0);
        if (in.next() & 1) {
            // An outline of its own size (or not): rows of bits from the input.
            const int sw = in.next() % 48, sh = in.next() % 40;
            std::vector<std::string> rows(sh, std::string(sw, '.'));
            for (auto& row : rows)
                for (char& c : row) c = (in.next() & 1) ? '#' : '.';
            std::vector<const char*> ptrs;
            for (auto& row : rows) ptrs.push_back(row.c_str());
            w->setShape(ShapeMask::fromText(ptrs));
        }
        if (in.next() & 1) w->bringToTop();
        windows.push_back(std::move(w));
    }
    CPage page;
    page.create(40, 30);
    Compositor::compose(wm, page, wm.takeDirty());
    for (int y = -2; y < 32; y += 3) {
        for (int x = -2; x < 42; x += 3) {
            Window* hit = wm.hitTest({x, y});
            if (!hit) continue;
            if (!hit->isShown() || !hit->containsLocal(hit->toLocal({x, y}))) std::abort();
        }
    }
    return 0;
}
