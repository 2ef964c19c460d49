/*
 * Computes what one key of an animation step contributes at one moment. The key's offsets are
 * added to the draw position. The key may then be tweened towards the same key index in the next
 * step. After that it is scaled and rotated about its frame's anchor, and finally passed through
 * the page transform when one is active. The working values stay in floats inside a local
 * KeyValues, and only the level is rounded to an integer at the end.
 */
#include "gfx/KeyState.h"

#include <cmath>

#include "gfx/AnimationTiming.h"
#include "gfx/BlitFlags.h"
#include "gfx/Rotation.h"

namespace zembla {

namespace {

// The working values of a key while it is tweened, in floats.
struct KeyValues {
    float x, y, level, scaleX, scaleY, rotation;
    uint16_t colour;
};

// Adds 0.5 and truncates towards zero, so positive products round half up (2.5 gives 3) while
// negative ones round upwards (-2.7 gives -2).
int roundedStep(float q, float difference) {
    return int(std::trunc(q * difference + 0.5f));
}

// Per 5-bit channel: channel + trunc(q x difference + 0.5), recomposed as 5-5-5.
uint16_t tweenColour(uint16_t from, uint16_t to, float q) {
    uint16_t out = 0;
    // The shift takes 0, 5 and 10, giving blue, green and red in turn.
    for (int shift = 0; shift <= 10; shift += 5) {
        const int a = (from >> shift) & 31, b = (to >> shift) & 31;
        const int c = a + roundedStep(q, float(b - a));
        // Masking with 31 keeps each channel inside its own five bits, so it cannot spill into the
        // next.
        out |= uint16_t((c & 31) << shift);
    }
    return out;
}

void tweenTowards(KeyValues& v, const spr::AniKey& key, const spr::AniKey& next, float progress) {
    // v already holds the key's own values, so each field moves by the eased fraction of its
    // difference to the next key: q = 0 leaves it where it is, and q = 1 reaches the next key's
    // value.
    const float q = ease(progress, key.easing);
    v.x += q * float(next.x - key.x);
    v.y += q * float(next.y - key.y);
    // Only the level is rounded to a whole step while tweening; the other fields move
    // fractionally.
    v.level += float(roundedStep(q, float(int(next.level) - int(key.level))));
    v.scaleX += q * float(next.scaleX - key.scaleX);
    v.scaleY += q * float(next.scaleY - key.scaleY);
    v.rotation += q * float(next.rotation - key.rotation);
    // The colour tweens only when the next key uses effect 5 or 6; otherwise the key's own colour
    // stays.
    if (next.effect == 5 || next.effect == 6) v.colour = tweenColour(key.colour, next.colour, q);
}

void applyTransform(KeyState& s, float& level, const PageTransform& t) {
    // A key with no level-using effect is first made translucent at level 31, so the fade scales
    // from full level. For example, t.level 15 gives 15 / 31 x 31 = 15.
    if (t.level >= 0 && t.level <= 30) {
        if (!(s.flags & (kBlitTranslucent | kBlitLighten | kBlitDarken | kBlitOpacity))) {
            level = 31;
            s.flags |= kBlitTranslucent;
        }
        level = float(t.level) / 31.0f * level;
    }
    const float px = float(t.pivotX), py = float(t.pivotY);
    // A negative scale or exactly 100 leaves the axis alone. Scaling moves the corner along its
    // line to the pivot: pivot 100, x 40 and 50 percent give x = 100 - 60 x 0.5 = 70.
    if (t.scaleX >= 0 && t.scaleX != 100) {
        s.width *= float(t.scaleX) / 100.0f;
        s.x = px - (px - s.x) * float(t.scaleX) / 100.0f;
    }
    if (t.scaleY >= 0 && t.scaleY != 100) {
        s.height *= float(t.scaleY) / 100.0f;
        s.y = py - (py - s.y) * float(t.scaleY) / 100.0f;
    }
    // The corner turns about the pivot, and the angle adds to the key's own rotation.
    if (t.rotation != 0) {
        const PointF p = rotateAbout({s.x, s.y}, {px, py}, t.rotation);
        s.x = p.x;
        s.y = p.y;
        s.rotation += t.rotation;
    }
}

}  // namespace

bool computeKeyState(const xSprite& sprite, const Animation& animation, int stepIndex, int keyIndex, float x,
                     float y, float progress, const PageTransform& transform, KeyState& out) {
    if (stepIndex < 0 || size_t(stepIndex) >= animation.steps.size()) return false;
    const auto& keys = animation.steps[size_t(stepIndex)].keys;
    if (keyIndex < 0 || size_t(keyIndex) >= keys.size()) return false;
    const spr::AniKey& key = keys[size_t(keyIndex)];
    const SpriteFrame* frame = sprite.frame(key.frame);
    if (!frame) return false;

    KeyValues v{x + float(key.x),  y + float(key.y),    float(key.level), float(key.scaleX),
                float(key.scaleY), float(key.rotation), key.colour};

    out = KeyState{};
    out.frame = key.frame;
    out.flags = effectFlag(key.effect);
    if (key.mirror == 1) out.flags ^= kBlitFlipH;
    if (key.mirror == 2) out.flags ^= kBlitFlipV;

    // The tween partner is the same key index in the next step, wrapping from the last step to the
    // first. If that step has fewer keys, the key is drawn untweened.
    if (key.tween == 1) {
        const size_t nextStep = (size_t(stepIndex) + 1) % animation.steps.size();
        const auto& nextKeys = animation.steps[nextStep].keys;
        if (size_t(keyIndex) < nextKeys.size()) tweenTowards(v, key, nextKeys[size_t(keyIndex)], progress);
    }

    const float naturalW = float(frame->width), naturalH = float(frame->height);
    const float anchorX = float(frame->anchorX), anchorY = float(frame->anchorY);
    const PointF anchor{v.x + anchorX, v.y + anchorY};  // taken before scaling
    out.x = v.x;
    out.y = v.y;
    out.width = naturalW;
    out.height = naturalH;
    // Scaling keeps the anchor fixed on the page. The corner shifts by anchor x (1 - scale / 100):
    // anchorX 10 at 50 percent moves x right by 5.
    if (v.scaleX != 100.0f || v.scaleY != 100.0f) {
        if (v.scaleX >= 0) out.width = v.scaleX * naturalW / 100.0f;
        if (v.scaleY >= 0) out.height = v.scaleY * naturalH / 100.0f;
        out.x += anchorX - anchorX * v.scaleX / 100.0f;
        out.y += anchorY - anchorY * v.scaleY / 100.0f;
    }
    out.rotation = v.rotation;
    // The corner turns about the anchor as it was before scaling.
    if (v.rotation != 0) {
        const PointF p = rotateAbout({out.x, out.y}, anchor, v.rotation);
        out.x = p.x;
        out.y = p.y;
    }

    float level = v.level;
    if (transform.active) applyTransform(out, level, transform);
    // The level is rounded half up only after the page transform has scaled it.
    out.level = int32_t(std::trunc(level + 0.5f));
    out.colour = v.colour;
    return true;
}

}  // namespace zembla
