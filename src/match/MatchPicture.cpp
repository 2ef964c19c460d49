/*
 * Loads a picture file into one sprite and rejects it unless its first two frames exist with a
 * positive size, so that loaded() and geometry() report only usable files. composeSide draws image
 * 1 whole, clipped to the picture box cut down to the bounds. It then draws image 0 once per
 * present difference whose base belongs to this side, each time through that area's own clip. A
 * failed load leaves the sprite cleared, and then drawing does nothing and geometry() is empty.
 */
#include "match/MatchPicture.h"

#include "model/match/PictureFile.h"

namespace zembla {

bool MatchPicture::checkImages() {
    for (int i = 0; i < 2; ++i) {
        const SpriteFrame* f = sprite_.frame(i);
        // A frame of zero width or height counts as missing too; clearing here keeps loaded()
        // false, so a half-usable file is never drawn.
        if (!f || f->width <= 0 || f->height <= 0) {
            sprite_.clear();
            return false;
        }
    }
    return true;
}

bool MatchPicture::load(const std::string& path) {
    // Short-circuit: the frames are checked only after a successful read.
    return sprite_.load(path) && checkImages();
}

bool MatchPicture::loadMemory(const uint8_t* data, size_t size) {
    return sprite_.loadMemory(data, size) && checkImages();
}

PictureGeometry MatchPicture::geometry() const {
    const SpriteFrame* f = loaded() ? sprite_.frame(0) : nullptr;
    if (!f) return {};
    return {f->width, f->height, f->rectsA};
}

void MatchPicture::composeSide(CPage& page, PicturePoint o, const ShownPicture& shown, bool leftSide,
                               const PixelBox& bounds) const {
    if (!loaded()) return;
    const PicturePlacement& p = shown.placement;
    // Example: origin (10, 20) with a 300 x 200 picture gives the box 10..309 by 20..219 before
    // the bounds cut it further.
    const PixelBox picture = PixelBox::ofSize(o.x, o.y, p.width, p.height).intersect(bounds);
    {
        PageClip clip(page, picture);
        if (clip.empty()) return;
        // The inner scope restores the page's clip before the difference areas set their own.
        page.drawFrame(o.x, o.y, &sprite_, 1);
    }
    for (int k = 0; k < kDifferences; ++k) {
        const HitRect& r = shown.areas.areas[k];
        if (!r.present || shown.areas.baseOnLeft[k] != leftSide) continue;
        const PixelBox area = PixelBox{o.x + r.x1, o.y + r.y1, o.x + r.x2, o.y + r.y2}.intersect(picture);
        PageClip clip(page, area);
        if (clip.empty()) continue;
        // Image 0 is drawn at the same origin as image 1, so only the area's pixels change to the
        // base scene.
        page.drawFrame(o.x, o.y, &sprite_, 0);
    }
}

std::string picturePathIn(const std::string& folder, const PictureEntry& entry) {
    std::string path = folder;
    path += '/';
    path += pictureFileName(entry.orientation, entry.number);
    return path;
}

}  // namespace zembla
