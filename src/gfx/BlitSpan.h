// The pixel rules as small function objects and the span loops that apply
// them. Shared by the blitters only. Each rule takes the destination pixel,
// the source pixel and the source's opacity byte (used when kPlane is true).
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "gfx/BlitChoice.h"
#include "gfx/BlitKernels.h"
#include "gfx/PixelBlend.h"

namespace zembla::blit {

struct OpCopy {
    static constexpr bool kPlane = false;
    uint16_t operator()(uint16_t, uint16_t s, uint8_t) const { return s; }
};
struct OpMix {
    static constexpr bool kPlane = false;
    uint16_t level;
    uint16_t operator()(uint16_t d, uint16_t s, uint8_t) const { return px::mix(d, s, level); }
};
struct OpLighten {
    static constexpr bool kPlane = false;
    uint16_t level;
    uint16_t operator()(uint16_t d, uint16_t s, uint8_t) const { return px::lighten(d, s, level); }
};
struct OpDarken {
    static constexpr bool kPlane = false;
    uint16_t level;
    uint16_t operator()(uint16_t d, uint16_t s, uint8_t) const { return px::darken(d, s, level); }
};
struct OpOpacity {
    static constexpr bool kPlane = true;
    uint16_t level;
    uint16_t operator()(uint16_t d, uint16_t s, uint8_t a) const {
        return px::opacity(d, s, px::planeLevel(a, level));
    }
};
struct OpTint {
    static constexpr bool kPlane = false;
    uint16_t level;
    uint16_t colour;
    uint16_t operator()(uint16_t, uint16_t s, uint8_t) const { return px::mix(colour, s, level); }
};
// The level moves the pixel from its own colour (0) to its grey (31).
struct OpGreyMix {
    static constexpr bool kPlane = false;
    uint16_t level;
    uint16_t operator()(uint16_t, uint16_t s, uint8_t) const { return px::opacity(s, px::grey(s), level); }
};
struct OpGreyPlane {
    static constexpr bool kPlane = true;
    uint16_t level;
    uint16_t operator()(uint16_t d, uint16_t s, uint8_t a) const {
        return px::opacity(d, px::grey(s), px::planeLevel(a, level));
    }
};
struct OpGreyFull {
    static constexpr bool kPlane = false;
    uint16_t operator()(uint16_t, uint16_t s, uint8_t) const { return px::grey(s); }
};
struct OpSilhouette {
    static constexpr bool kPlane = false;
    uint16_t colour;
    uint16_t operator()(uint16_t, uint16_t, uint8_t) const { return colour; }
};
struct OpSilhouettePlane {
    static constexpr bool kPlane = true;
    uint16_t level;
    uint16_t colour;
    uint16_t operator()(uint16_t d, uint16_t, uint8_t a) const {
        return px::opacity(d, colour, px::planeLevel(a, level));
    }
};

// Calls f with the rule object of the choice. SoftEdge has no per-pixel rule;
// it reaches here only as a copy.
template <class F>
void withOp(const BlitChoice& c, F&& f) {
    const uint16_t level = uint16_t(c.level);
    switch (c.op) {
        case PixelOp::Mix:
            return f(OpMix{level});
        case PixelOp::Lighten:
            return f(OpLighten{level});
        case PixelOp::Darken:
            return f(OpDarken{level});
        case PixelOp::Opacity:
            return f(OpOpacity{level});
        case PixelOp::Tint:
            return f(OpTint{level, c.colour});
        case PixelOp::GreyMix:
            return f(OpGreyMix{level});
        case PixelOp::GreyPlane:
            return f(OpGreyPlane{level});
        case PixelOp::GreyFull:
            return f(OpGreyFull{});
        case PixelOp::Silhouette:
            return f(OpSilhouette{c.colour});
        case PixelOp::SilhouettePlane:
            return f(OpSilhouettePlane{level, c.colour});
        case PixelOp::Copy:
        case PixelOp::SoftEdge:
            return f(OpCopy{});
    }
}

// True when the choice draws nothing at all (translucency at level 0).
inline bool drawsNothing(const BlitChoice& c) {
    return c.op == PixelOp::Mix && c.level == 0;
}

// Applies the rule to n pixels: dst[i] from src[i] (or src[-i] when Reversed)
// and the matching opacity byte. Keyed spans leave pixels equal to the key.
template <bool Keyed, bool Reversed, class Op>
inline void applySpan(uint16_t* __restrict dst, const uint16_t* __restrict src,
                      const uint8_t* __restrict plane, int n, uint16_t key, Op op) {
    for (int i = 0; i < n; ++i) {
        const int j = Reversed ? -i : i;
        const uint16_t s = src[j];
        const uint16_t d = dst[i];
        uint8_t a = 0;
        if constexpr (Op::kPlane) a = plane[j];
        const uint16_t r = op(d, s, a);
        if constexpr (Keyed)
            dst[i] = s == key ? d : r;
        else
            dst[i] = r;
    }
}

// Copies n pixels. Runs of sprites are mostly short: below 64 pixels the copy
// stays inline, in 16-byte pieces with the last piece overlapping the one
// before instead of a loop over the remainder.
inline void copyPixels(uint16_t* dst, const uint16_t* src, int n) {
    if (n >= 64) {
        std::memcpy(dst, src, size_t(n) * 2);
    } else if (n >= 8) {
        int i = 0;
        for (; i + 8 <= n; i += 8) std::memcpy(dst + i, src + i, 16);
        if (i < n) std::memcpy(dst + n - 8, src + n - 8, 16);
    } else if (n >= 4) {
        std::memcpy(dst, src, 8);
        std::memcpy(dst + n - 4, src + n - 4, 8);
    } else if (n >= 2) {
        std::memcpy(dst, src, 4);
        std::memcpy(dst + n - 2, src + n - 2, 4);
    } else if (n == 1) {
        dst[0] = src[0];
    }
}

// applySpan, with the screen-sized cases handed to the kernels of
// BlitKernels.h. Short spans stay inline, where a call would cost more than it saves.
template <bool Keyed, bool Reversed, class Op>
inline void runSpan(uint16_t* dst, const uint16_t* src, const uint8_t* plane, int n, uint16_t key, Op op) {
    constexpr int kShort = 16;
    if constexpr (!Reversed) {
        if constexpr (std::is_same_v<Op, OpCopy> && !Keyed) {
            copyPixels(dst, src, n);
            return;
        }
        if (n >= kShort) {
            if constexpr (std::is_same_v<Op, OpCopy>) return keyedCopySpan(dst, src, n, key);
            if constexpr (std::is_same_v<Op, OpMix>) return mixSpan(dst, src, n, op.level, Keyed, key);
            if constexpr (std::is_same_v<Op, OpLighten>)
                return lightenSpan(dst, src, n, op.level, Keyed, key);
            if constexpr (std::is_same_v<Op, OpDarken>) return darkenSpan(dst, src, n, op.level, Keyed, key);
            if constexpr (std::is_same_v<Op, OpOpacity>)
                return opacitySpan(dst, src, plane, n, op.level, Keyed, key);
        }
    }
    applySpan<Keyed, Reversed>(dst, src, plane, n, key, op);
}

}  // namespace zembla::blit
