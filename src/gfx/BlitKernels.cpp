/*
 * Wraps the span rules of BlitSpan.h in one plain function per blend rule, each cloned for AVX2
 * and the baseline where target_clones exists; callers pass the level, key and, for opacity, the
 * plane.
 */
#include "gfx/BlitKernels.h"

#include "gfx/BlitSpan.h"

// GCC and clang on x86-64 build each function below for AVX2 and for the
// baseline and pick one through an ifunc when the program loads.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZEMBLA_SPAN_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define ZEMBLA_SPAN_CLONES
#endif

namespace zembla::blit {

namespace {

// Turns the run-time keyed flag into applySpan's first template argument, so each call runs one
// instantiation chosen up front.
template <class Op>
inline void span(uint16_t* dst, const uint16_t* src, const uint8_t* plane, int n, bool keyed, uint16_t key,
                 Op op) {
    if (keyed)
        applySpan<true, false>(dst, src, plane, n, key, op);
    else
        applySpan<false, false>(dst, src, plane, n, key, op);
}

}  // namespace

ZEMBLA_SPAN_CLONES
void keyedCopySpan(uint16_t* dst, const uint16_t* src, int n, uint16_t key) {
    // Always keyed and without a plane; a copy takes no level.
    applySpan<true, false>(dst, src, nullptr, n, key, OpCopy{});
}

ZEMBLA_SPAN_CLONES
void mixSpan(uint16_t* dst, const uint16_t* src, int n, uint16_t level, bool keyed, uint16_t key) {
    span(dst, src, nullptr, n, keyed, key, OpMix{level});
}

ZEMBLA_SPAN_CLONES
void lightenSpan(uint16_t* dst, const uint16_t* src, int n, uint16_t level, bool keyed, uint16_t key) {
    span(dst, src, nullptr, n, keyed, key, OpLighten{level});
}

ZEMBLA_SPAN_CLONES
void darkenSpan(uint16_t* dst, const uint16_t* src, int n, uint16_t level, bool keyed, uint16_t key) {
    span(dst, src, nullptr, n, keyed, key, OpDarken{level});
}

ZEMBLA_SPAN_CLONES
void opacitySpan(uint16_t* dst, const uint16_t* src, const uint8_t* plane, int n, uint16_t level, bool keyed,
                 uint16_t key) {
    // The only kernel that passes a plane, one byte per pixel beside src.
    span(dst, src, plane, n, keyed, key, OpOpacity{level});
}

}  // namespace zembla::blit
