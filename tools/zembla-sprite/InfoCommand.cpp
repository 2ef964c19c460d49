// info FILE: the header, then one line per frame, animation and scene, after
// loading as the client does (wanted format 5-5-5).
#include <cstdio>

#include "ReportingSprite.h"
#include "SpriteCommand.h"

namespace zembla::tool {

// The sprite is loaded with wanted format 555, so the counts and fields printed match a client
// load. If loading fails, ReportingSprite has already printed the loader's texts on stderr, and
// the command just returns 1.
int runInfo(const Args& args) {
    ReportingSprite sprite;
    if (!sprite.load(args[0], 555)) return 1;
    const spr::FileHeader& h = sprite.header();
    std::printf("sprite version=%d format=%d frames=%d animations=%d scenes=%d\n", h.version, h.pixelFormat,
                sprite.frameCount(), sprite.animationCount(), sprite.sceneCount());
    for (int i = 0; i < sprite.frameCount(); ++i) {
        const SpriteFrame& f = *sprite.frame(i);
        // Booleans print as 0 or 1 and the colour key as four hex digits, so each frame line has
        // the same fixed key=value fields. That keeps the output easy to grep or diff between
        // files.
        std::printf(
            "frame %d width=%d height=%d key=%04x rle=%d plane=%d ax=%d ay=%d ox=%d oy=%d rectsA=%zu "
            "rectsB=%zu\n",
            i, f.width, f.height, unsigned(f.colourKey), f.runCoded ? 1 : 0, f.hasPlane() ? 1 : 0, f.anchorX,
            f.anchorY, f.offsetX, f.offsetY, f.rectsA.size(), f.rectsB.size());
    }
    // Animation and scene lines report the entry count and the length that animationLength and
    // sceneLength compute for that index.
    for (int i = 0; i < sprite.animationCount(); ++i)
        std::printf("animation %d steps=%zu length=%u\n", i, sprite.animation(i)->steps.size(),
                    animationLength(sprite, i));
    for (int i = 0; i < sprite.sceneCount(); ++i)
        std::printf("scene %d items=%zu length=%u\n", i, sprite.scene(i)->items.size(),
                    sceneLength(sprite, i));
    return 0;
}

}  // namespace zembla::tool
