// The picture file of the shown match picture ("pic/h0000123.spr"): image 1
// is the scene with all ten alterations, image 0 the base scene, and the
// first frame's rectangle list holds the ten hit records. One file is loaded
// at a time; showing another picture loads its file in place.
//
// Composing one side draws image 1 whole and image 0 inside the difference
// areas whose base version that side shows, so every chosen difference shows
// its base version on exactly one side. Everything is clipped to the picture
// and to the bounds given (the play area), so a file whose records or size
// lie outside draws nothing outside them.
#pragma once

#include <string>

#include "gfx/xSprite.h"
#include "match/PageClip.h"
#include "model/match/ShownPicture.h"

namespace zembla {

class CPage;

// What the player is told when a picture file cannot be loaded; the room is
// left with it.
inline constexpr const char* kPictureMissingText = "그림파일이 존재하지않습니다. 방에서 퇴장합니다.";

class MatchPicture {
  public:
    // Loads a picture file. False (and nothing loaded) when it cannot be read
    // or lacks either image.
    bool load(const std::string& path);
    bool loadMemory(const uint8_t* data, size_t size);
    void unload() { sprite_.clear(); }
    bool loaded() const { return sprite_.frameCount() >= 2; }

    // Size and hit records of the loaded file (empty when none is loaded).
    PictureGeometry geometry() const;

    // Draws one side with its origin at `origin`: the left side (first
    // picture) shows the base version of the differences with side[k] set,
    // the right side the others.
    void composeSide(CPage& page, PicturePoint origin, const ShownPicture& shown, bool leftSide,
                     const PixelBox& bounds) const;

  private:
    bool checkImages();

    xSprite sprite_;
};

// The folder's picture path of a match picture: "<folder>/h0000123.spr".
std::string picturePathIn(const std::string& folder, const PictureEntry& entry);

}  // namespace zembla
