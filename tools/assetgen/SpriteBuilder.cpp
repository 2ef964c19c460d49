/*
 * Turns a SpriteSpec into the bytes of one sprite file. buildSprite first paints and adds every
 * frame in order, so a frame's position in spec.frames is the number that animation keys use. Each
 * AnimSpec is then expanded into timed steps by the motion picked in stepsOf, and each SceneSpec
 * into scene items. All random placement draws from one Rng salted with the file name and used
 * animation by animation, so reordering animations changes where later ones place their layers.
 */
#include "SpriteBuilder.h"

#include <iconv.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Painter.h"
#include "Rng.h"
#include "spritewriter/SpriteWriter.h"

namespace zembla::assets {

namespace {

// level is clamped to 0..31, so callers may pass sums such as 12 + 5 * 4 = 32 and get 31; scale is
// set on both axes.
spr::AniKey key(int frame, int x, int y, int level = 31, int scale = 100) {
    spr::AniKey k = makeKey(frame, x, y);
    k.level = uint8_t(std::clamp(level, 0, 31));
    k.scaleX = k.scaleY = int16_t(scale);
    return k;
}

spr::AniKey tweened(spr::AniKey k, int easing) {
    k.tween = 1;
    k.easing = int8_t(easing);
    return k;
}

// Frames are anchored at their centre, except curtains, which anchor at x 0 for variant 0 and at
// their full width otherwise. Large backdrops are written as JPEG at quality 88 and return before
// a colour key is set. Plane looks keep their plane and plane colours, and every other frame is
// run-coded 555 with kKey555 as its colour key.
void addFrame(SpriteWriter& w, const SpriteSpec& spec, const FrameSpec& f) {
    Canvas cv(f.width, f.height);
    paintFrame(cv, f);
    FrameOptions o;
    o.anchorX = int16_t(f.width / 2);
    o.anchorY = int16_t(f.height / 2);
    if (f.look == Look::Curtain) o.anchorX = int16_t(f.variant == 0 ? 0 : f.width);
    if (f.look == Look::Backdrop && spec.jpegLarge) {
        o.jpegQuality = 88;
        w.addJpegFrame(f.width, f.height, cv.toRgb(palette::kTealDark), o);
        return;
    }
    o.colourKey = kKey555;
    if (usesPlane(f.look)) {
        o.plane = cv.toPlane();
        w.addFrame(f.width, f.height, cv.toPlaneColours555(), o);
        return;
    }
    o.runCoded = true;
    w.addFrame(f.width, f.height, cv.toKeyed555(), o);
}

// Where the layers after the first go: spread around the first frame's box.
std::pair<int, int> around(const SpriteSpec& spec, int mainFrame, int layer, Rng& rng) {
    // Each layer sits on the ellipse inscribed in the main frame's box, at angle layer * 2.399
    // radians plus up to 0.6 of jitter, then shifted by 18 on both axes. For a 100 by 60 frame,
    // layer 1 and zero jitter give cos ≈ -0.737 and sin ≈ 0.676, so x = int(50 - 36.9) - 18 = -5
    // and y = int(30 + 20.3) - 18 = 32.
    const FrameSpec& m = spec.frames[size_t(mainFrame)];
    double a = layer * 2.399 + rng.between(0, 0.6);
    double rx = m.width * 0.5, ry = m.height * 0.5;
    int x = int(m.width / 2.0 + rx * std::cos(a)) - 18;
    int y = int(m.height / 2.0 + ry * std::sin(a)) - 18;
    return {x, y};
}

std::vector<StepSpec> cycle(const AnimSpec& a) {
    std::vector<StepSpec> steps;
    for (int f : a.frames) steps.push_back({a.stepMs, {key(f, 0, 0)}});
    return steps;
}

// Needs at least one frame. The main frame grows from scale 30 at level 8 to an overshoot of 115.
// Two held steps of twice stepMs then show it with the other frames around it; the second round
// fades those to level 23 and shifts their angle index by 3 so they land elsewhere.
std::vector<StepSpec> pop(const SpriteSpec& spec, const AnimSpec& a, Rng& rng) {
    int main = a.frames.front();
    std::vector<StepSpec> steps;
    steps.push_back({a.stepMs, {tweened(key(main, 0, 0, 8, 30), 60)}});
    steps.push_back({a.stepMs * 2 / 3, {tweened(key(main, 0, 0, 31, 115), -40)}});
    for (int round = 0; round < 2; ++round) {
        StepSpec s{a.stepMs * 2, {key(main, 0, 0)}};
        for (size_t i = 1; i < a.frames.size(); ++i) {
            auto [x, y] = around(spec, main, int(i) + round * 3, rng);
            s.keys.push_back(key(a.frames[i], x, y, 31 - 8 * round));
        }
        steps.push_back(s);
    }
    return steps;
}

// The level follows half a sine across the frames and peaks at 31; for three frames it is 22, 31,
// 22. With exactly two frames, the branch below discards these steps.
std::vector<StepSpec> pulse(const AnimSpec& a) {
    std::vector<StepSpec> steps;
    int n = int(a.frames.size());
    for (int i = 0; i < n; ++i) {
        int level = 14 + int(17 * std::sin(M_PI * (i + 0.5) / n));
        steps.push_back({a.stepMs, {tweened(key(a.frames[size_t(i)], 0, 0, level), 0)}});
    }
    if (n == 2) {  // two layers: the glow breathes under the ring
        steps.clear();
        steps.push_back({a.stepMs, {tweened(key(a.frames[0], 0, 0, 10, 95), 30), key(a.frames[1], 0, 0)}});
        steps.push_back({a.stepMs, {tweened(key(a.frames[0], 0, 0, 31, 108), -30), key(a.frames[1], 0, 0)}});
    }
    return steps;
}

// A single step. Extra frame i gets level 12 + 5i, which reaches the clamp at 31 from the fourth
// extra frame on.
std::vector<StepSpec> hold(const SpriteSpec& spec, const AnimSpec& a, Rng& rng) {
    StepSpec s{a.stepMs, {key(a.frames.front(), 0, 0)}};
    for (size_t i = 1; i < a.frames.size(); ++i) {
        auto [x, y] = around(spec, a.frames.front(), int(i), rng);
        s.keys.push_back(key(a.frames[i], x, y, 12 + 5 * int(i)));
    }
    return {s};
}

std::vector<StepSpec> slide(const AnimSpec& a) {
    std::vector<StepSpec> steps;
    if (a.frames.size() == 1) {  // a title drops in and settles
        int f = a.frames[0];
        // The title starts at y -80 and level 0, overshoots to y 8 at full level in half a step,
        // then rests at 0 for three steps' time.
        steps.push_back({a.stepMs, {tweened(key(f, 0, -80, 0), 70)}});
        steps.push_back({a.stepMs / 2, {tweened(key(f, 0, 8, 31), -50)}});
        steps.push_back({a.stepMs * 3, {key(f, 0, 0)}});
        return steps;
    }
    // Frame k sits at x = 24k with level 31 - 3k; from k = 11 the level would fall below zero, and
    // key clamps it to 0.
    int x = 0;
    for (int f : a.frames) {  // a runner crossing to the right
        steps.push_back({a.stepMs, {tweened(key(f, x, 0, 31 - x / 8), 0)}});
        x += 24;
    }
    return steps;
}

// Three tweened steps turn the frame to 0, 120 and 240 while it fades through levels 31, 25 and 19
// and grows through scales 90, 100 and 110.
std::vector<StepSpec> spin(const AnimSpec& a) {
    int f = a.frames.front();
    std::vector<StepSpec> steps;
    for (int i = 0; i < 3; ++i) {
        spr::AniKey k = tweened(key(f, 0, 0, 31 - 6 * i, 90 + 10 * i), 0);
        k.rotation = int16_t(120 * i);
        steps.push_back({a.stepMs, {k}});
    }
    return steps;
}

// Needs at least three frames: left curtain, right curtain, ribbon. The right curtain is placed at
// the left curtain's width. The ribbon waits at y -40 and level 0 for 500 ms and is tweened over
// stepMs. It then settles at full level while both curtains shrink to horizontal scale 6 and fade
// to level 6, and the final 300 ms step shows the ribbon alone.
std::vector<StepSpec> part(const SpriteSpec& spec, const AnimSpec& a) {
    int left = a.frames[0], right = a.frames[1], ribbon = a.frames[2];
    int rightX = spec.frames[size_t(left)].width;
    auto curtain = [](int f, int x, int level, int sx) {
        spr::AniKey k = tweened(key(f, x, 0, level), 50);
        k.scaleX = int16_t(sx);
        return k;
    };
    std::vector<StepSpec> steps;
    steps.push_back(
        {500,
         {curtain(left, 0, 31, 100), curtain(right, rightX, 31, 100), tweened(key(ribbon, 0, -40, 0), 0)}});
    steps.push_back(
        {a.stepMs,
         {curtain(left, 0, 31, 100), curtain(right, rightX, 31, 100), tweened(key(ribbon, 0, -40, 0), 60)}});
    steps.push_back(
        {400, {curtain(left, 0, 6, 6), curtain(right, rightX, 6, 6), tweened(key(ribbon, 0, 0, 31), 0)}});
    steps.push_back({300, {key(ribbon, 0, 0)}});
    return steps;
}

// With spreadWidth above zero there are seven layers at random points, and spreadHeight must then
// be positive too, since below needs n > 0; otherwise there is one layer at the origin. Layer l
// shows frame (i + l) mod n, so the layers run out of step, and all of them fade and grow
// together: for n = 4 at step 2 the level is 21 and the scale 100.
std::vector<StepSpec> burst(const AnimSpec& a, Rng& rng) {
    std::vector<StepSpec> steps;
    int layers = a.spreadWidth > 0 ? 7 : 1;
    std::vector<std::pair<int, int>> at;
    for (int i = 0; i < layers; ++i)
        at.push_back(layers == 1 ? std::make_pair(0, 0)
                                 : std::make_pair(rng.below(a.spreadWidth), rng.below(a.spreadHeight)));
    int n = int(a.frames.size());
    for (int i = 0; i < n; ++i) {
        StepSpec s{a.stepMs, {}};
        for (int l = 0; l < layers; ++l) {
            int f = a.frames[size_t((i + l) % n)];
            s.keys.push_back(tweened(
                key(f, at[size_t(l)].first, at[size_t(l)].second, 31 - 20 * i / n, 80 + 40 * i / n), 20));
        }
        steps.push_back(s);
    }
    return steps;
}

// The intro: the logo letters drop in one after another over the background,
// the subtitle slides up, the magnifier sweeps across and sparkles follow it.
std::vector<StepSpec> intro(const SpriteSpec& spec, Rng& rng) {
    // Frame numbers are fixed: 0 the background, 9 an overlay at level 18, 1 to 6 the letters, 7
    // the subtitle, 8 the lens, and 10 upward the sparkles. Letters start at x (1024 - 660) / 2 =
    // 182 and sit 110 apart.
    std::vector<StepSpec> steps;
    const int letters = 6, letterW = 110;
    const int logoX = (1024 - letters * letterW) / 2, logoY = 250;
    auto base = [&](int shown, int dropLevel, int dropY) {
        std::vector<spr::AniKey> keys = {key(0, 0, 0)};
        keys.push_back(key(9, 362, 150, 18));
        for (int i = 0; i < letters; ++i) {
            if (i < shown)
                keys.push_back(key(1 + i, logoX + i * letterW, logoY));
            else if (i == shown)
                keys.push_back(tweened(key(1 + i, logoX + i * letterW, logoY + dropY, dropLevel), 60));
        }
        return keys;
    };
    // Each letter takes two steps: 140 ms falling from a y offset of -120 at level 0, then 120 ms
    // in place, so the whole logo takes 1560 ms.
    for (int i = 0; i < letters; ++i) {
        steps.push_back({140, base(i, 0, -120)});
        steps.push_back({120, base(i + 1, 31, 0)});
    }
    // Eight 260 ms steps move the lens from x 80 to 780 and turn it from -10 to 11. Over the same
    // steps the subtitle rises from y 440 to 400 with levels 0, 16, then 31. Six sparkles per step
    // land up to 159 left of the lens, using frames 10 to 57, since s * 6 + p stays below 48.
    for (int s = 0; s < 8; ++s) {
        std::vector<spr::AniKey> keys = base(letters, 31, 0);
        keys.push_back(tweened(key(7, 302, 400 + (s < 2 ? 40 - 20 * s : 0), s < 2 ? 16 * s : 31), 40));
        spr::AniKey lens = tweened(key(8, 80 + 100 * s, 440, 31), 0);
        lens.rotation = int16_t(-10 + 3 * s);
        keys.push_back(lens);
        for (int p = 0; p < 6; ++p)
            keys.push_back(
                key(10 + (s * 6 + p) % 130, 80 + 100 * s - rng.below(160), 460 + rng.below(190), 31 - 4 * p));
        steps.push_back({260, keys});
    }
    // The final 900 ms step holds everything at rest, bringing the total to 1560 + 2080 + 900 =
    // 4540 ms.
    steps.push_back({900, base(letters, 31, 0)});
    steps.back().keys.push_back(key(7, 302, 400));
    (void)spec;
    return steps;
}

// Slide with stepMs 0 selects the intro instead of slide. The return after the switch covers a
// motion value that no case matches.
std::vector<StepSpec> stepsOf(const SpriteSpec& spec, const AnimSpec& a, Rng& rng) {
    switch (a.motion) {
        case Motion::Cycle:
            return cycle(a);
        case Motion::Pop:
            return pop(spec, a, rng);
        case Motion::Pulse:
            return pulse(a);
        case Motion::Hold:
            return hold(spec, a, rng);
        case Motion::Slide:
            return a.stepMs == 0 ? intro(spec, rng) : slide(a);
        case Motion::Spin:
            return spin(a);
        case Motion::Part:
            return part(spec, a);
        case Motion::Burst:
            return burst(a, rng);
    }
    return cycle(a);
}

// Texts in sprite files are code page 949.
std::string toCp949(const std::string& utf8) {
    // If iconv_open fails or the conversion fails, the UTF-8 input is returned unchanged. The
    // output buffer is twice the input plus four bytes and is trimmed to what iconv wrote.
    iconv_t cd = iconv_open("CP949", "UTF-8");
    if (cd == iconv_t(-1)) return utf8;
    std::string out(utf8.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size(), outLeft = out.size();
    char* at = out.data();
    size_t r = iconv(cd, &in, &inLeft, &at, &outLeft);
    iconv_close(cd);
    if (r == size_t(-1)) return utf8;
    out.resize(out.size() - outLeft);
    return out;
}

spr::PlacementKey placementKey(uint32_t time, int x, int y, int level, int scale, int easing) {
    // Zero-initialised, so the fields not set here stay 0.
    spr::PlacementKey k{};
    k.time = time;
    k.x = x;
    k.y = y;
    k.level = int8_t(level);
    k.scaleX = k.scaleY = int16_t(scale);
    k.easing = int8_t(easing);
    return k;
}

// A straight-win scene: the turning ring grows behind, the star burst repeats,
// the label is wiped in from the left by a clip track; the sound cue and the
// label text ride along.
std::vector<SceneItemSpec> sceneItems(const SceneSpec& s) {
    // Needs at least three animations, in the order ring, label, stars. The ring goes from scale
    // 40 at level 8 to 110 at 600 ms, then to 130 at level 4 by lengthMs, with pivot 90, 90. The
    // label starts at 200 ms, drifts from y 60 to 50 and uses clip 1. The clip item covers the
    // same window from 200 ms to the end, and its rectangle widens from right 0 to right 230 over
    // its first 500 ms.
    std::vector<SceneItemSpec> items;
    int ring = s.animations[0], label = s.animations[1], stars = s.animations[2];
    items.push_back(SceneItemSpec::soundOf(0, s.sound));
    SceneItemSpec r = SceneItemSpec::placementOf(
        0, ring, 20, -10, 3,
        {placementKey(0, 20, -10, 8, 40, 50), placementKey(600, 20, -10, 31, 110, 0),
         placementKey(uint32_t(s.lengthMs), 20, -10, 4, 130, 0)});
    r.placement.pivotX = 90;
    r.placement.pivotY = 90;
    r.placement.duration = s.lengthMs;
    items.push_back(r);
    SceneItemSpec b = SceneItemSpec::placementOf(150, stars, 0, -20, 3);
    items.push_back(b);
    SceneItemSpec l = SceneItemSpec::placementOf(
        200, label, 0, 60, 1,
        {placementKey(0, 0, 60, 31, 100, 0), placementKey(uint32_t(s.lengthMs - 200), 0, 50, 31, 100, 0)});
    l.placement.clip = 1;
    l.placement.duration = s.lengthMs - 200;
    items.push_back(l);
    spr::ClipKey open{};
    open.time = 0;
    open.left = 0;
    open.top = 50;
    open.right = 0;
    open.bottom = 140;
    open.easing = 40;
    spr::ClipKey wide = open;
    wide.time = 500;
    wide.right = 230;
    items.push_back(SceneItemSpec::clipOf(200, s.lengthMs - 200, 0, 50, 230, 140, {open, wide}));
    items.push_back(SceneItemSpec::textOf(0, toCp949(s.label)));
    return items;
}

}  // namespace

// Frames are added before animations because keys name frames by index. Effect 8 is set only on
// keys whose frame is in range and whose look uses a plane; out-of-range frame numbers are left as
// they are. Animations and scenes are named by position: ani0, ani1 and so on, and scene0, scene1
// and so on.
std::vector<uint8_t> buildSprite(const SpriteSpec& spec, uint64_t seed) {
    Rng rng(seed, spec.file);
    SpriteWriter w;
    for (const FrameSpec& f : spec.frames) addFrame(w, spec, f);
    int index = 0;
    for (const AnimSpec& a : spec.animations) {
        std::vector<StepSpec> steps = stepsOf(spec, a, rng);
        for (StepSpec& s : steps)
            for (spr::AniKey& k : s.keys)  // soft frames blend through their opacity plane
                if (k.frame >= 0 && size_t(k.frame) < spec.frames.size() &&
                    usesPlane(spec.frames[size_t(k.frame)].look))
                    k.effect = 8;
        w.addAnimation("ani" + std::to_string(index++), steps);
    }
    index = 0;
    for (const SceneSpec& s : spec.scenes) w.addScene("scene" + std::to_string(index++), sceneItems(s));
    return w.write();
}

}  // namespace zembla::assets
