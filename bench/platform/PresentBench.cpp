// Presenting the page: 5-5-5 to XRGB8888 through our table against SDL's own
// conversion and blitter on the same page, with a page memcpy as the anchor,
// and the whole present (conversion, texture update, draw) on SDL's dummy driver.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstring>
#include <random>
#include <vector>

#include "gfx/CPage.h"
#include "platform/Presenter.h"
#include "platform/XrgbTable.h"

namespace {

using zembla::CPage;

constexpr int kW = 1024, kH = 768;

// A page of varied pixels, so no path wins on repeated values.
const CPage& testPage() {
    static CPage page;
    if (!page.hasPixels()) {
        page.create(kW, kH);
        std::mt19937 rng(7);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) page.pixels()[y * page.pitchPixels() + x] = rng() & 0x7FFF;
    }
    return page;
}

void BM_PageMemcpy(benchmark::State& state) {
    const CPage& page = testPage();
    std::vector<uint16_t> dst(kW * kH);
    for (auto _ : state) {
        std::memcpy(dst.data(), page.pixels(), dst.size() * 2);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PageMemcpy)->Unit(benchmark::kMicrosecond);

void BM_ConvertOurTable(benchmark::State& state) {
    const CPage& page = testPage();
    std::vector<uint32_t> dst(kW * kH);
    for (auto _ : state) {
        zembla::XrgbTable::convertRows(page.pixels(), page.pitchPixels(), dst.data(), kW, kW, kH);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ConvertOurTable)->Unit(benchmark::kMicrosecond);

void BM_ConvertSdlConvertPixels(benchmark::State& state) {
    const CPage& page = testPage();
    std::vector<uint32_t> dst(kW * kH);
    for (auto _ : state) {
        SDL_ConvertPixels(kW, kH, SDL_PIXELFORMAT_RGB555, page.pixels(), page.pitchBytes(),
                          SDL_PIXELFORMAT_XRGB8888, dst.data(), kW * 4);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ConvertSdlConvertPixels)->Unit(benchmark::kMicrosecond);

void BM_ConvertSdlBlitSurface(benchmark::State& state) {
    const CPage& page = testPage();
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint16_t*>(page.pixels()), kW, kH, 16,
                                                          page.pitchBytes(), SDL_PIXELFORMAT_RGB555);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_XRGB8888);
    for (auto _ : state) {
        SDL_BlitSurface(src, nullptr, dst, nullptr);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(dst);
    SDL_FreeSurface(src);
}
BENCHMARK(BM_ConvertSdlBlitSurface)->Unit(benchmark::kMicrosecond);

// Converting the page into a locked streaming texture, as the presenter does;
// `convert` writes the page into the texture's memory.
template <class Convert>
void textureUpdate(benchmark::State& state, Convert convert) {
    const CPage& page = testPage();
    zembla::Presenter presenter;
    if (!presenter.open("bench", 1)) {
        state.SkipWithError(presenter.lastError());
        return;
    }
    SDL_Renderer* renderer = SDL_GetRenderer(presenter.sdlWindow());
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING, kW, kH);
    for (auto _ : state) {
        void* pixels;
        int pitch;
        SDL_LockTexture(texture, nullptr, &pixels, &pitch);
        convert(page, pixels, pitch);
        SDL_UnlockTexture(texture);
    }
    SDL_DestroyTexture(texture);
}

void BM_TextureUpdateOurTable(benchmark::State& state) {
    textureUpdate(state, [](const CPage& page, void* pixels, int pitch) {
        zembla::XrgbTable::convertRows(page.pixels(), page.pitchPixels(), static_cast<uint32_t*>(pixels),
                                       pitch / 4, kW, kH);
    });
}
BENCHMARK(BM_TextureUpdateOurTable)->Unit(benchmark::kMicrosecond);

// SDL converting the 5-5-5 page itself on the way into the texture.
void BM_TextureUpdateSdlConversion(benchmark::State& state) {
    textureUpdate(state, [](const CPage& page, void* pixels, int pitch) {
        SDL_ConvertPixels(kW, kH, SDL_PIXELFORMAT_RGB555, page.pixels(), page.pitchBytes(),
                          SDL_PIXELFORMAT_XRGB8888, pixels, pitch);
    });
}
BENCHMARK(BM_TextureUpdateSdlConversion)->Unit(benchmark::kMicrosecond);

// The full present of a whole dirty page: conversion, texture, copy to the
// window and the flip (the dummy driver's software renderer).
void BM_PresentWholePage(benchmark::State& state) {
    const CPage& page = testPage();
    zembla::Presenter presenter;
    if (!presenter.open("bench", 1)) {
        state.SkipWithError(presenter.lastError());
        return;
    }
    for (auto _ : state) presenter.present(page, zembla::Rect::ofSize(0, 0, kW, kH));
}
BENCHMARK(BM_PresentWholePage)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
