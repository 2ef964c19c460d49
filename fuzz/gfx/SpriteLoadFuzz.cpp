// libFuzzer target: xSprite::loadMemory on arbitrary bytes. The first byte
// picks the wanted format (odd: 16, as stored; even: 5-5-5); the rest is the
// file. Whatever loads must keep the promises the blitters rely on.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gfx/FrameCoding.h"
#include "gfx/xSprite.h"

namespace {

void require(bool condition) {
    if (!condition) __builtin_trap();
}

void checkFrame(const zembla::SpriteFrame& f) {
    const size_t pixels = size_t(f.width) * size_t(f.height);
    require(f.width >= 0 && f.height >= 0);
    require(f.blockSize <= f.block.size() * 2);
    if (f.hasPlane()) require(size_t(f.planeOffset) + pixels <= f.blockSize);
    if (f.runCoded) {
        require(zembla::validateRunCoded(f));
    } else {
        require(pixels * 2 <= f.blockSize);
    }
    std::vector<uint16_t> out;
    zembla::expandFrame(f, out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int wanted = (data[0] & 1) ? 16 : 555;
    zembla::xSprite sprite;
    if (!sprite.loadMemory(data + 1, size - 1, wanted)) {
        require(sprite.frameCount() == 0 && sprite.animationCount() == 0 && sprite.sceneCount() == 0);
        return 0;
    }
    for (int i = 0; i < sprite.frameCount(); ++i) checkFrame(*sprite.frame(i));
    for (int i = 0; i < sprite.animationCount(); ++i) {
        const zembla::Animation& a = *sprite.animation(i);
        require(a.stepEnd.size() == a.steps.size());
        for (size_t s = 1; s < a.stepEnd.size(); ++s) require(a.stepEnd[s - 1] <= a.stepEnd[s]);
        require(a.length == (a.stepEnd.empty() ? 0 : a.stepEnd.back()));
    }
    return 0;
}
