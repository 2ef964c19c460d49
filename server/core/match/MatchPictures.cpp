/*
 * Loads picture files on first request and caches their difference areas, keyed by orientation and
 * picture number. find builds the file path, reads the bytes with readFile, checks them with parse
 * and stores the result. Failures are stored too, as an empty optional, so each picture is read
 * and logged at most once. add writes an entry directly and skips the file.
 */
#include "core/match/MatchPictures.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/ServerLog.h"
#include "gfx/ByteCursor.h"
#include "gfx/SpriteFormat.h"
#include "model/match/PictureFile.h"

namespace zembla {

namespace {

// A 32 MiB limit: larger files are refused before any buffer is allocated.
constexpr std::streamsize kMaxFileBytes = 32 << 20;

bool readFile(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamsize size = in.tellg();
    // A failed tellg returns -1, which this size check also rejects.
    if (size <= 0 || size > kMaxFileBytes) return false;
    in.seekg(0);
    out.resize(static_cast<size_t>(size));
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), size));
}

}  // namespace

std::optional<PictureAreas> MatchPictures::parse(std::span<const uint8_t> bytes) {
    ByteCursor cursor(bytes.data(), bytes.size());
    spr::FileHeader header;
    if (!cursor.read(header) || std::memcmp(header.magic, spr::kMagic, sizeof header.magic) != 0) return {};
    if (header.frameCount < 1) return {};
    spr::FrameRecord frame;
    if (!cursor.read(frame)) return {};
    // Only the first frame counts. It needs at least ten rectangles, and only the first ten are
    // read.
    if (frame.width <= 0 || frame.height <= 0 || frame.rectCountA < kPictureAreas) return {};
    PictureAreas out;
    out.width = frame.width;
    out.height = frame.height;
    for (int i = 0; i < kPictureAreas; ++i) {
        spr::FrameRect r;
        if (!cursor.read(r)) return {};
        // The right and bottom edges may equal the frame size but not exceed it. In a 640-wide
        // frame, right 640 passes and right 641 makes the whole picture unusable.
        bool inside = r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
                      r.right <= frame.width && r.bottom <= frame.height;
        if (!inside) return {};
        out.areas[i] = HitRect{true, r.left, r.top, r.right, r.bottom};
    }
    return out;
}

const PictureAreas* MatchPictures::find(int32_t orientation, int32_t number) {
    // Every non-zero orientation maps to the same key.
    Key key{orientation != 0, number};
    auto it = known_.find(key);
    if (it == known_.end()) {
        std::optional<PictureAreas> areas;
        std::vector<uint8_t> bytes;
        std::string path = folder_ + "/" + pictureFileName(key.first ? 1 : 0, number);
        // A number of zero or below, or an empty folder, skips the read and stores the picture as
        // unusable.
        if (number > 0 && !folder_.empty() && readFile(path, bytes)) areas = parse(bytes);
        // Without a folder, nothing is logged.
        if (!areas && !folder_.empty()) serverLog("picture %s is not usable for a match", path.c_str());
        it = known_.emplace(key, std::move(areas)).first;
    }
    // std::map keeps element addresses stable across later insertions, so the returned pointer
    // survives further finds.
    return it->second ? &*it->second : nullptr;
}

void MatchPictures::add(int32_t orientation, int32_t number, const PictureAreas& areas) {
    known_[Key{orientation != 0, number}] = areas;
}

}  // namespace zembla
