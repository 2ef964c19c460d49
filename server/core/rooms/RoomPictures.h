// The pictures the server hands to its rooms: the generator's picture index
// (pic/index.json in the data folder, served by the web pages under /data/)
// read once, and for each new room a catalogue of ten pictures per layout
// drawn from it with the server's seeded random source. The catalogue's
// base address is where the web pages serve the pictures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/core/SeededRandom.h"
#include "protocol/GameRecords.h"

namespace zembla {

class RoomPictures {
  public:
    // Reads the index's "pictures" list: orientation ("h" or "v"), number
    // and size of each. False with a reason for text that is not a valid
    // index; entries with a number or size out of range are skipped.
    static bool parseIndex(std::string_view json, std::vector<PictureRef>& out, std::string& error);

    // Reads the index file; false with a reason (the set stays empty).
    bool load(const std::string& path, std::string& error);
    void setPictures(std::vector<PictureRef> pictures) { pictures_ = std::move(pictures); }
    // "http://host:port/data/pic"; at most 255 bytes are kept.
    void setBaseAddress(std::string_view address) { base_ = address; }

    const std::vector<PictureRef>& pictures() const { return pictures_; }
    std::string_view baseAddress() const { return base_; }
    // Rooms get a catalogue only when there are pictures and an address that
    // serves them: an empty catalogue would send every client after files
    // that do not exist, and each would leave the room with a failed download.
    bool servesPictures() const { return !pictures_.empty() && !base_.empty(); }

    // Ten pictures per layout: side by side (layout 0) from the 'v' files,
    // one above the other (1) from the 'h' files, random (2) from all; a
    // layout whose files are too few takes from all. No picture twice in a
    // list; with fewer than ten pictures in all, the rest stay empty.
    PictureCatalogue choose(SeededRandom& random) const;

  private:
    std::vector<PictureRef> pictures_;
    std::string base_;
};

}  // namespace zembla
