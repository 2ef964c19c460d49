#include "gfx/BlitChoice.h"

#include "gfx/BlitFlags.h"

namespace zembla {

namespace {

BlitChoice make(PixelOp op, int level, uint16_t colour) {
    BlitChoice c;
    c.op = op;
    c.level = clampLevel(level);
    c.colour = colour;
    return c;
}

// The blend effects every form knows, in their order: half, translucent,
// lighten, darken, opacity. False when none of them is set.
bool pickBlend(int flags, bool hasPlane, BlitChoice& c) {
    if (flags & kBlitHalf) {
        c.op = PixelOp::Mix;
        c.level = 15;
    } else if (flags & kBlitTranslucent) {
        c.op = PixelOp::Mix;
    } else if (flags & kBlitLighten) {
        c.op = PixelOp::Lighten;
    } else if (flags & kBlitDarken) {
        c.op = PixelOp::Darken;
    } else if ((flags & kBlitOpacity) && hasPlane) {
        c.op = PixelOp::Opacity;
    } else {
        return false;
    }
    return true;
}

// Sets the flip of the flipped forms; horizontal wins when both are asked for,
// as with plain frames. False when neither is set.
bool pickFlip(int flags, BlitChoice& c) {
    if (!(flags & (kBlitFlipH | kBlitFlipV))) return false;
    c.flipH = (flags & kBlitFlipH) != 0;
    c.flipV = !c.flipH;
    return true;
}

PixelOp silhouetteOp(bool hasPlane) {
    return hasPlane ? PixelOp::SilhouettePlane : PixelOp::Silhouette;
}

// The effects only run-coded frames have: tint, greyscale, silhouette; the
// last two use the opacity plane when `planeForms` is set.
void pickRunEffect(int flags, bool planeForms, BlitChoice& c) {
    if (flags & kBlitTint) {
        c.op = PixelOp::Tint;
    } else if (flags & kBlitGrey) {
        c.op = planeForms ? PixelOp::GreyPlane : PixelOp::GreyFull;
    } else if (flags & kBlitSilhouette) {
        c.op = silhouetteOp(planeForms);
    }
}

}  // namespace

BlitChoice choosePlainBlit(int flags, bool hasPlane, int level, uint16_t colour) {
    BlitChoice c = make(PixelOp::Copy, level, colour);
    // A plain frame flips only as a plain copy.
    if (pickBlend(flags, hasPlane, c) || pickFlip(flags, c)) return c;
    if (flags & kBlitGrey) {
        c.op = hasPlane ? PixelOp::GreyPlane : PixelOp::GreyMix;
    } else if (flags & kBlitSilhouette) {
        c.op = silhouetteOp(hasPlane);
    }
    return c;
}

BlitChoice chooseRunBlit(int flags, bool hasPlane, int level, uint16_t colour) {
    BlitChoice c = make(PixelOp::Copy, level, colour);
    if (pickFlip(flags, c)) {
        if (!pickBlend(flags, hasPlane, c)) pickRunEffect(flags, false, c);
        return c;
    }
    if (flags & kBlitSoftEdge) {
        c.op = PixelOp::SoftEdge;
        return c;
    }
    if (!pickBlend(flags, hasPlane, c)) pickRunEffect(flags, hasPlane, c);
    return c;
}

BlitChoice chooseSizedBlit(int flags, bool hasPlane, int level, uint16_t colour) {
    BlitChoice c = make(PixelOp::Copy, level, colour);
    if (pickFlip(flags, c)) {
        pickBlend(flags, hasPlane, c);
        return c;
    }
    if (pickBlend(flags, hasPlane, c)) return c;
    if (flags & kBlitSilhouette) {
        c.op = silhouetteOp(hasPlane);
    } else if (flags & kBlitGrey) {
        c.op = hasPlane ? PixelOp::GreyPlane : PixelOp::GreyMix;
    }
    return c;
}

BlitChoice chooseRotatedBlit(int flags, bool hasPlane, int level, uint16_t colour) {
    BlitChoice c = make(PixelOp::Copy, level, colour);
    pickBlend(flags, hasPlane, c);
    return c;
}

}  // namespace zembla
