// Converting a frame's pixel block between the plain and the run-coded form.
//
// Run-coded form: height u32 row offsets (u16 units from the block start), then
// per row: u16 run count n, then n runs of u16 skip (transparent pixels),
// u16 count (opaque pixels) and count pixels. The runs of a row cover exactly
// its width. A frame with an opacity plane keeps the plane after the rows.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/xSprite.h"

namespace zembla {

// Replaces a plain frame's block by its run-coded form (no-op when already coded).
void runCodeFrame(SpriteFrame& frame);

// Writes the frame's pixels as width*height plain pixels (transparent pixels
// become the colour key) into `out`. Works for both forms.
void expandFrame(const SpriteFrame& frame, std::vector<uint16_t>& out);

// Checks that a run-coded block is well formed: row offsets inside the block,
// rows in order after the row table without overlapping, runs that stay inside
// each row, no run reading past the block or into the opacity plane. The loader
// refuses coded frames that fail this.
bool validateRunCoded(const SpriteFrame& frame);

// Builds a plain frame (tests, tools): pixels row by row, an optional plane.
SpriteFrame makePlainFrame(int width, int height, uint16_t colourKey, const std::vector<uint16_t>& pixels,
                           const std::vector<uint8_t>* plane = nullptr);

}  // namespace zembla
