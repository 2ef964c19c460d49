// The spans that carry the screen-sized blits, built twice — for the baseline
// x86-64 and for AVX2 — with the copy picked once when the program loads.
// Each equals the generic span loop of BlitSpan.h for the same rule.
#pragma once

#include <cstdint>

namespace zembla::blit {

// Copies src over dst, leaving pixels where src equals key.
void keyedCopySpan(uint16_t* dst, const uint16_t* src, int n, uint16_t key);
// The translucent blend at level; with `keyed`, key pixels of src are left out.
void mixSpan(uint16_t* dst, const uint16_t* src, int n, uint16_t level, bool keyed, uint16_t key);
void lightenSpan(uint16_t* dst, const uint16_t* src, int n, uint16_t level, bool keyed, uint16_t key);
void darkenSpan(uint16_t* dst, const uint16_t* src, int n, uint16_t level, bool keyed, uint16_t key);
// Per-pixel opacity: plane[i] scaled by level.
void opacitySpan(uint16_t* dst, const uint16_t* src, const uint8_t* plane, int n, uint16_t level, bool keyed,
                 uint16_t key);

}  // namespace zembla::blit
