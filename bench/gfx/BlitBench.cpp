// Blitter speed, one screen (1024 x 768) of pixels per iteration, against a
// memcpy of the same bytes and against SDL2's own blitters on RGB555 surfaces,
// measured in the same run. The summary at the end prints the ratios and the
// milliseconds per screen that the budgets speak of.
//
// This file also holds the main() of gfx_bench.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "gfx/BlitFlags.h"
#include "gfx/CPage.h"
#include "gfx/FrameCoding.h"
#include "support/CpuTimeReporter.h"

namespace zembla {
namespace {

// One screen of pixels, the unit every items-processed count below is based on.
constexpr int kW = 1024, kH = 768;
// Colour key for transparent pixels: spritePixels writes it into transparent spans, and the SDL
// colour-key blits are given the same value.
constexpr uint16_t kKey = 0x7C1F;

// A picture with 40 % of its pixels transparent, in spans of 4..67 pixels as in real sprites.
std::vector<uint16_t> spritePixels(int w, int h) {
    std::vector<uint16_t> px(size_t(w) * size_t(h));
    // A fixed seed makes every run draw the same picture, so that results compare across runs.
    uint32_t seed = 12345;
    // A 32-bit linear congruential step; unsigned arithmetic wraps modulo 2^32.
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    size_t i = 0;
    while (i < px.size()) {
        const bool transparent = next() % 100 < 40;
        // Span lengths run from 4 + 0 to 4 + 63, that is 4 to 67 pixels.
        const size_t span = 4 + (next() >> 8) % 64;
        // The last span is cut short at the end of the picture.
        for (size_t k = 0; k < span && i < px.size(); ++k, ++i)
            px[i] = transparent ? kKey : uint16_t((next() >> 9) & 0x7BDE);
    }
    return px;
}

std::vector<uint8_t> planeBytes(int w, int h) {
    std::vector<uint8_t> plane(size_t(w) * size_t(h));
    // Plane values run from 0 to 31 in steps of 7, modulo 32: 0, 7, 14, 21, 28, 3, and so on.
    for (size_t i = 0; i < plane.size(); ++i) plane[i] = uint8_t((i * 7) % 32);
    return plane;
}

struct Fixture {
    CPage page;
    SpriteFrame plain, coded, withPlane, small;
    Fixture() {
        page.create(kW, kH, 16);
        const auto px = spritePixels(kW, kH);
        const auto plane = planeBytes(kW, kH);
        plain = makePlainFrame(kW, kH, kKey, px);
        // coded starts as a copy of plain and is then run-coded, so both frames show the same
        // picture.
        coded = plain;
        runCodeFrame(coded);
        // Same pixels with the plane attached; only BM_Opacity draws it.
        withPlane = makePlainFrame(kW, kH, kKey, px, &plane);
        // 683 x 512 scales to one screen at about 150 %: 683 × 1.5 ≈ 1024 and 512 × 1.5 = 768.
        small = makePlainFrame(683, 512, kKey, spritePixels(683, 512));
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The default counts one screen, 786432 pixels, per iteration.
void perScreen(benchmark::State& state, long long pixels = (long long)kW * kH) {
    state.SetItemsProcessed(state.iterations() * pixels);
}

void BM_Memcpy(benchmark::State& state) {
    std::vector<uint16_t> a(size_t(kW) * kH, 1), b(size_t(kW) * kH);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 2);
        benchmark::ClobberMemory();
    }
    perScreen(state);
}

void BM_PlainPageCopy(benchmark::State& state) {
    CPage source;
    source.create(kW, kH, 16);
    // Copies a blank page of screen size onto the fixture's page.
    for (auto _ : state) fixture().page.blitPage(0, 0, source, 31);
    perScreen(state);
}

void drawLoop(benchmark::State& state, const SpriteFrame& frame, int flags, int level) {
    Fixture& f = fixture();
    // Every draw lands at 0,0 on the one shared page, so each benchmark starts from whatever the
    // previous one left there.
    for (auto _ : state) f.page.drawFrame(0, 0, frame, flags, level);
    perScreen(state);
}

void BM_KeyedFrame(benchmark::State& s) {
    drawLoop(s, fixture().plain, 0, 31);
}
void BM_RunCodedFrame(benchmark::State& s) {
    drawLoop(s, fixture().coded, 0, 31);
}
void BM_Translucent15(benchmark::State& s) {
    drawLoop(s, fixture().plain, kBlitTranslucent, 15);
}
void BM_Translucent15RunCoded(benchmark::State& s) {
    drawLoop(s, fixture().coded, kBlitTranslucent, 15);
}
void BM_Lighten(benchmark::State& s) {
    drawLoop(s, fixture().plain, kBlitLighten, 20);
}
void BM_Darken(benchmark::State& s) {
    drawLoop(s, fixture().plain, kBlitDarken, 20);
}
void BM_Opacity(benchmark::State& s) {
    drawLoop(s, fixture().withPlane, kBlitOpacity, 31);
}

void BM_Scaled150(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) f.page.drawFrameSized(0, 0, f.small, kW, kH, 0, 31, 0);  // 683 x 512 -> 150 %
    perScreen(state);
}

void BM_Rotated30(benchmark::State& state) {
    Fixture& f = fixture();
    // A 683 x 512 frame turned 30 degrees about the middle of the page covers
    // about 350 000 page pixels.
    for (auto _ : state) f.page.drawFrameRotated(512, 384, f.small, 683, 512, 30.0f, kBlitCentre, 31, 0);
    // Counts the frame's 349696 pixels rather than a screen, which the summary's Mpx/s figure also
    // uses.
    perScreen(state, 683LL * 512);
}

// --- SDL2 on RGB555 surfaces -------------------------------------------------

struct SdlSurfaces {
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB555);
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB555);
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 683, 512, 16, SDL_PIXELFORMAT_RGB555);
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);

    SdlSurfaces() {
        // Fills the two 555 surfaces with the same pixels as the fixture's frames, so the SDL
        // blits work on the same picture.
        fill(src, fixture().plain);
        fill(small, fixture().small);
        const auto plane = planeBytes(kW, kH);
        const auto* px = fixture().plain.pixels();
        for (int y = 0; y < kH; ++y) {
            // pitch is in bytes and may exceed width × 4, so each row is located from it.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < kW; ++x) {
                const uint16_t p = px[y * kW + x];
                // Scales the 0..31 plane to 0..255 alpha: 31 becomes 255, and 16 becomes 131.
                const uint32_t a = plane[size_t(y) * kW + x] * 255u / 31u;
                // Widens each 5-bit channel of the 555 pixel to 8 bits by shifting it left 3,
                // leaving the low bits zero; red comes from bits 10-14 and lands in bits 19-23.
                row[x] = a << 24 | uint32_t((p >> 10) & 31) << 19 | uint32_t((p >> 5) & 31) << 11 |
                         uint32_t(p & 31) << 3;
            }
        }
        // Blend mode makes SDL apply the per-pixel alpha when blitting argb.
        SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_BLEND);
    }
    ~SdlSurfaces() {
        for (SDL_Surface* s : {dst, src, small, argb}) SDL_FreeSurface(s);
    }
    // Copies row by row because a surface's pitch may differ from width × 2.
    static void fill(SDL_Surface* s, const SpriteFrame& frame) {
        for (int y = 0; y < frame.height; ++y)
            std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                        frame.pixels() + size_t(y) * frame.width, size_t(frame.width) * 2);
    }
    // Restores src to colour key only; the benchmarks that change src call it again afterwards, so
    // later ones start from that state.
    void reset() {
        SDL_SetColorKey(src, SDL_TRUE, kKey);
        SDL_SetSurfaceRLE(src, 0);
        SDL_SetSurfaceAlphaMod(src, 255);
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    }
};

SdlSurfaces& sdl() {
    static SdlSurfaces s;
    return s;
}

void sdlLoop(benchmark::State& state, SDL_Surface* src, SDL_Surface* dst) {
    // Null rectangles blit the whole source to 0,0 of the destination.
    for (auto _ : state) SDL_BlitSurface(src, nullptr, dst, nullptr);
    perScreen(state);
}

void BM_SdlColourKey(benchmark::State& state) {
    sdl().reset();
    sdlLoop(state, sdl().src, sdl().dst);
}

void BM_SdlRle(benchmark::State& state) {
    sdl().reset();
    SDL_SetSurfaceRLE(sdl().src, 1);
    sdlLoop(state, sdl().src, sdl().dst);
    sdl().reset();
}

void BM_SdlAlphaMod128(benchmark::State& state) {
    sdl().reset();
    SDL_SetSurfaceBlendMode(sdl().src, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(sdl().src, 128);
    sdlLoop(state, sdl().src, sdl().dst);
    sdl().reset();
}

void BM_SdlAdditive(benchmark::State& state) {
    sdl().reset();
    SDL_SetSurfaceBlendMode(sdl().src, SDL_BLENDMODE_ADD);
    sdlLoop(state, sdl().src, sdl().dst);
    sdl().reset();
}

void BM_SdlPerPixelAlpha(benchmark::State& state) {
    // A 32-bit blended source onto the 16-bit destination, so SDL converts each pixel as well as
    // blending it.
    sdlLoop(state, sdl().argb, sdl().dst);
}

void BM_SdlScaled150(benchmark::State& state) {
    // This colour key is never cleared, and only this benchmark blits small.
    SDL_SetColorKey(sdl().small, SDL_TRUE, kKey);
    SDL_Rect to{0, 0, kW, kH};
    for (auto _ : state) SDL_BlitScaled(sdl().small, nullptr, sdl().dst, &to);
    perScreen(state);
}

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_PlainPageCopy);
BENCHMARK(BM_KeyedFrame);
BENCHMARK(BM_SdlColourKey);
BENCHMARK(BM_RunCodedFrame);
BENCHMARK(BM_SdlRle);
BENCHMARK(BM_Translucent15);
BENCHMARK(BM_Translucent15RunCoded);
BENCHMARK(BM_SdlAlphaMod128);
BENCHMARK(BM_Lighten);
BENCHMARK(BM_SdlAdditive);
BENCHMARK(BM_Darken);
BENCHMARK(BM_Opacity);
BENCHMARK(BM_SdlPerPixelAlpha);
BENCHMARK(BM_Scaled150);
BENCHMARK(BM_SdlScaled150);
BENCHMARK(BM_Rotated30);

void ratio(const bench::CpuTimeReporter& r, const char* what, const char* reference, const char* goal) {
    const auto a = r.micros(what), b = r.micros(reference);
    // Ratio of the two CPU times the reporter recorded, printed only when both benchmarks ran.
    if (a && b) std::printf("  %-26s / %-20s = %6.2f   %s\n", what, reference, *a / *b, goal);
}

void perScreenMs(const bench::CpuTimeReporter& r, const char* what, const char* budget) {
    if (const auto a = r.micros(what)) std::printf("  %-26s %8.3f ms   %s\n", what, *a / 1000.0, budget);
}

void printSummary(const bench::CpuTimeReporter& r) {
    std::printf("\nRatios measured in this run (lower is faster):\n");
    ratio(r, "BM_PlainPageCopy", "BM_Memcpy", "goal <= 1.5");
    ratio(r, "BM_KeyedFrame", "BM_Memcpy", "budget <= 1.5");
    ratio(r, "BM_RunCodedFrame", "BM_Memcpy", "budget <= 1.5");
    ratio(r, "BM_KeyedFrame", "BM_SdlColourKey", "goal <= 1");
    ratio(r, "BM_RunCodedFrame", "BM_SdlRle", "goal <= 1");
    ratio(r, "BM_Translucent15", "BM_SdlAlphaMod128", "");
    ratio(r, "BM_Lighten", "BM_SdlAdditive", "");
    ratio(r, "BM_Opacity", "BM_SdlPerPixelAlpha", "");
    ratio(r, "BM_Scaled150", "BM_SdlScaled150", "");
    std::printf("\nMilliseconds per screen of pixels:\n");
    for (const char* name :
         {"BM_Translucent15", "BM_Translucent15RunCoded", "BM_Lighten", "BM_Darken", "BM_Opacity"})
        perScreenMs(r, name, "budget <= 0.35");
    perScreenMs(r, "BM_Scaled150", "budget <= 0.5");
    if (const auto rotated = r.micros("BM_Rotated30"))
        std::printf("  %-26s %8.1f Mpx/s\n", "BM_Rotated30", 683.0 * 512 / *rotated);
}

}  // namespace
}  // namespace zembla

// An explicit main instead of BENCHMARK_MAIN, so the reporter's recorded times can be read for the
// summary after the run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zembla::bench::CpuTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    zembla::printSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
