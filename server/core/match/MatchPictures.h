// The difference areas of the pictures the server hands out, read from the
// picture files of the data folder (pic/h0000001.spr …): the picture's size
// and the ten hit records of its first frame. A file is read once, on first
// use; a file that is missing, is not a sprite, holds fewer than ten hit
// records or has a record that does not lie inside the picture is unusable,
// and matches do not draw it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "model/match/PictureHitAreas.h"
#include "protocol/GameRecords.h"

namespace zembla {

inline constexpr int kPictureAreas = 10;

struct PictureAreas {
    int width = 0;
    int height = 0;
    std::array<HitRect, kPictureAreas> areas{};
};

class MatchPictures {
  public:
    // The folder that holds the picture files ("DATA/pic"); none: no file is read.
    void setFolder(std::string folder) { folder_ = std::move(folder); }

    // The areas of a picture (orientation non-zero: a 'v' file), or null
    // when its file is unusable.
    const PictureAreas* find(int32_t orientation, int32_t number);
    // Puts a picture's areas in place of its file (tests, generated sets).
    void add(int32_t orientation, int32_t number, const PictureAreas& areas);

    // Reads the size and hit records out of a picture file's bytes; nothing
    // when they are not a usable picture.
    static std::optional<PictureAreas> parse(std::span<const uint8_t> bytes);

  private:
    using Key = std::pair<bool, int32_t>;
    std::string folder_;
    std::map<Key, std::optional<PictureAreas>> known_;
};

}  // namespace zembla
