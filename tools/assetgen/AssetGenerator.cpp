/*
 * Generates the asset files under options_.out in four stages in a fixed order: sprites, bitmaps,
 * sounds and music, then the pictures with a JSON index. Each stage hands its manifest entries to
 * parallel, which spreads them over options_.threads threads. Each file goes through
 * writeWholeFile, and the first stage that fails stops the run.
 */
#include "AssetGenerator.h"

#include <zlib.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "BmpFile.h"
#include "Canvas.h"
#include "Manifest.h"
#include "MusicComposer.h"
#include "Painter.h"
#include "PictureSet.h"
#include "SoundEffects.h"
#include "SpriteBuilder.h"
#include "WavFile.h"

namespace zembla::assets {

namespace fs = std::filesystem;

namespace {

// Runs job(i) for i in [0, count) on `threads` threads; the first error wins.
bool parallel(int count, int threads, const std::function<bool(int, std::string&)>& job, std::string& error) {
    // next gives out each index exactly once across the threads; ok and error are guarded by lock.
    std::atomic<int> next{0};
    std::mutex lock;
    bool ok = true;
    auto worker = [&] {
        // A failing job does not stop the others; only the first error is kept.
        for (int i; (i = next++) < count;) {
            std::string e;
            if (!job(i, e)) {
                std::lock_guard<std::mutex> g(lock);
                if (ok) error = e;
                ok = false;
            }
        }
        // Every worker releases its own thread's fonts when it finishes, including the calling
        // thread.
        releaseThreadFonts();
    };
    std::vector<std::thread> pool;
    // Starts threads − 1 extra threads and works on the calling thread as well; with threads ≤ 1,
    // every job runs on the caller.
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
    return ok;
}

// Gives the file name without its folder or extension: "sound/Intro.wav" becomes "Intro".
std::string baseName(const std::string& path) {
    std::string name = fs::path(path).stem().string();
    return name;
}

}  // namespace

// Writes to path + ".part" and renames it to path only after a full write and a successful close.
// On failure it removes the temporary file, so a partly written file never takes the final name.
bool writeWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::string temp = path + ".part";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The file is closed even after a short write; ok is true only if both the write and the close
    // succeed.
    ok = std::fclose(f) == 0 && ok;
    if (ok) fs::rename(temp, path, ec);
    if (!ok || ec) {
        error = "cannot write " + path;
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool AssetGenerator::run(std::string& error) {
    // The && chain stops at the first stage that fails, leaving error as that stage set it.
    return writeSprites(error) && writeBitmaps(error) && writeSounds(error) && writePictures(error);
}

bool AssetGenerator::writeSprites(std::string& error) {
    const std::vector<SpriteSpec>& table = spriteManifest();
    return parallel(
        int(table.size()), options_.threads,
        [&](int i, std::string& e) {
            const SpriteSpec& s = table[size_t(i)];
            return writeWholeFile(options_.out + "/data/" + s.file, buildSprite(s, options_.seed), e);
        },
        error);
}

bool AssetGenerator::writeBitmaps(std::string& error) {
    const std::vector<BitmapSpec>& table = bitmapManifest();
    return parallel(
        int(table.size()), options_.threads,
        [&](int i, std::string& e) {
            const BitmapSpec& b = table[size_t(i)];
            Canvas cv(b.width, b.height);
            paintBitmap(cv, b);
            // toKeyedRgb is the default; Screen looks are converted with toRgb on dark teal
            // instead.
            std::vector<uint8_t> rgb = cv.toKeyedRgb();
            if (b.look == Look::Screen) rgb = cv.toRgb(palette::kTealDark);
            // Button strips and bars are drawn without a key colour: their
            // rounded corners are laid on the panels' cream instead.
            if (b.look == Look::Button || b.look == Look::Gauge) rgb = cv.toRgb(palette::kCream);
            return writeWholeFile(options_.out + "/" + b.path, encodeBmp(b.width, b.height, rgb), e);
        },
        error);
}

bool AssetGenerator::writeSounds(std::string& error) {
    const std::vector<SoundSpec>& effects = soundManifest();
    const std::vector<SoundSpec>& music = musicManifest();
    const int count = int(effects.size() + music.size());
    return parallel(
        count, options_.threads,
        [&](int i, std::string& e) {
            // Indices below music.size() are music and the rest are effects. With 3 music pieces
            // and 10 effects, i = 5 is effects[2].
            if (size_t(i) < music.size()) {  // the long ones first
                const SoundSpec& m = music[size_t(i)];
                return writeWholeFile(options_.out + "/" + m.path,
                                      composeMusic(baseName(m.path), options_.seed), e);
            }
            const SoundSpec& s = effects[size_t(i) - music.size()];
            std::vector<int16_t> pcm = renderEffect(baseName(s.path), options_.seed);
            // An empty result means the effect has no recipe, which fails the job.
            if (pcm.empty()) {
                e = "no recipe for " + s.path;
                return false;
            }
            // ".\sound\Intro.wav" and "Sound\*.wav" name one folder; it is written as "Sound".
            std::string path = s.path.rfind("sound/", 0) == 0 ? "Sound/" + s.path.substr(6) : s.path;
            return writeWholeFile(options_.out + "/" + path, encodeWav(pcm, 1, kEffectRate), e);
        },
        error);
}

bool AssetGenerator::writePictures(std::string& error) {
    struct Entry {
        std::string file;
        char orientation;
        int number, width, height;
        size_t size;
        uint32_t crc;
        std::vector<std::string> changes;
    };
    // Indices below h are horizontal pictures numbered from 1; the rest are vertical pictures,
    // also numbered from 1. With h = 3, i = 4 is 'v' number 2.
    const int h = options_.horizontalPictures, total = h + options_.verticalPictures;
    // The entries are sized up front so each job fills only its own slot and needs no lock.
    std::vector<Entry> entries(static_cast<size_t>(total));
    bool ok = parallel(
        total, options_.threads,
        [&](int i, std::string& e) {
            char orientation = i < h ? 'h' : 'v';
            int number = i < h ? i + 1 : i - h + 1;
            Picture p = makePicture(orientation, number, options_.seed);
            std::vector<uint8_t> bytes = encodePictureSprite(p);
            Entry& en = entries[size_t(i)];
            en = {pictureFileName(orientation, number),
                  orientation,
                  number,
                  p.width,
                  p.height,
                  bytes.size(),
                  uint32_t(crc32(0, bytes.data(), uInt(bytes.size()))),
                  p.changes};
            return writeWholeFile(options_.out + "/pic/" + en.file, bytes, e);
        },
        error);
    // The index is written only after every picture has been written.
    if (!ok) return false;
    std::string json = "{\n  \"version\": 1,\n  \"pictures\": [\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        char line[256];
        std::snprintf(
            line, sizeof line,
            "    {\"file\": \"%s\", \"orientation\": \"%c\", \"number\": %d, \"width\": %d, \"height\": %d, "
            "\"size\": %zu, \"crc32\": \"%08x\", \"changes\": [",
            e.file.c_str(), e.orientation, e.number, e.width, e.height, e.size, e.crc);
        json += line;
        for (size_t k = 0; k < e.changes.size(); ++k) json += (k ? ", \"" : "\"") + e.changes[k] + "\"";
        // Every entry except the last ends with a comma.
        json += i + 1 < entries.size() ? "]},\n" : "]}\n";
    }
    json += "  ]\n}\n";
    return writeWholeFile(options_.out + "/pic/index.json", std::vector<uint8_t>(json.begin(), json.end()),
                          error);
}

}  // namespace zembla::assets
