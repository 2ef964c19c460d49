// Painter: draws one manifest entry — a sprite frame or a bitmap — onto a
// canvas of its size. All art is made of a few shapes in the palette's
// colours and Korean labels in NanumGothic.
#pragma once

#include "Canvas.h"
#include "Manifest.h"

namespace zembla::assets {

// Paints a frame on a cleared canvas of frame.width x frame.height.
void paintFrame(Canvas& canvas, const FrameSpec& frame);
// Paints a bitmap; transparent parts are left clear (the writer turns them magenta).
void paintBitmap(Canvas& canvas, const BitmapSpec& bitmap);

// Does this look keep soft edges in an opacity plane?
bool usesPlane(Look look);

}  // namespace zembla::assets
