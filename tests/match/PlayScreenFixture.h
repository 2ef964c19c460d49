// What the play-screen tests and benchmarks share: small solid-colour
// sprites under the play screen's file names, a generated picture file
// (700 x 250, the ten hit records in a row: record i spans x 10+60i..50+60i,
// y 10..40; image 0 and image 1 differ everywhere), a sink and a sound
// service that record, and a match started on a 1024 x 768 page.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/MessageSend.h"
#include "app/SharedSprites.h"
#include "app/ShellServices.h"
#include "gfx/CPage.h"
#include "match/CPlayScr.h"
#include "model/core/TickClock.h"
#include "model/match/Match.h"
#include "model/match/PictureFile.h"
#include "net/MessageHeader.h"
#include "net/MessageReader.h"
#include "protocol/MessageCatalogue.h"
#include "spritewriter/SpriteWriter.h"

namespace zembla::playtest {

// Gives each frame of each sprite its own flat colour: salt and frame number are mixed by one
// multiply into 32 bits, 15 bits are taken from above the lowest nine, and 0x0421 is ORed in, so
// the colour is never zero.
inline uint16_t solidColour(int sprite, int frame) {
    const uint32_t h = uint32_t(sprite * 7919 + frame + 1) * 2654435761u;
    return uint16_t(((h >> 9) & 0x7FFF) | 0x0421);
}

// count solid frames of w x h, and `animations` animations of two 100 ms
// steps each (animation i shows frames i and i + 1, wrapped).
inline std::vector<uint8_t> solidSprite(int salt, int count, int w, int h, int animations) {
    SpriteWriter wr;
    for (int i = 0; i < count; ++i)
        wr.addFrame(w, h, std::vector<uint16_t>(size_t(w) * h, solidColour(salt, i)));
    // Animation a alternates frames a % count and (a + 1) % count for 100 ms each; with count 5,
    // animation 4 would show frame 4 and then wrap to frame 0.
    for (int a = 0; a < animations; ++a)
        wr.addAnimation(std::to_string(a), {{100, {makeKey(a % count)}}, {100, {makeKey((a + 1) % count)}}});
    return wr.write();
}

// Builds the sprite bytes and loads them into the slot the shared set hands out under `name`; the
// result is that load's success.
inline bool loadSolid(SharedSprites& s, const char* name, int salt, int count, int w, int h, int animations) {
    const std::vector<uint8_t> bytes = solidSprite(salt, count, w, h, animations);
    return s.get(name)->loadMemory(bytes.data(), bytes.size());
}

// Each sprite gets its own salt so their colours differ, and the sizes matter where tests measure:
// the cursor's 60 x 72 frames are the mark boxes the marks test looks for. Since &= does not
// short-circuit, every load is still tried after one fails, and the result is false if any failed.
inline bool makePlaySprites(SharedSprites& s) {
    bool ok = true;
    ok &= loadSolid(s, "GameBack.spr", 1, 5, 16, 16, 0);
    ok &= loadSolid(s, "Cursor.spr", 2, 215, 60, 72, 27);
    ok &= loadSolid(s, "Timer.spr", 3, 61, 136, 20, 0);
    ok &= loadSolid(s, "ScoreGage.spr", 4, 19, 360, 10, 0);
    ok &= loadSolid(s, "MagicEye.spr", 5, 16, 321, 18, 2);
    ok &= loadSolid(s, "Counter.spr", 6, 42, 40, 30, 0);
    ok &= loadSolid(s, "clear.spr", 7, 13, 300, 100, 1);
    ok &= loadSolid(s, "magic_perfect.spr", 8, 8, 300, 90, 2);
    ok &= loadSolid(s, "MagicTwinkle.spr", 9, 8, 44, 44, 1);
    ok &= loadSolid(s, "HintItem.spr", 10, 4, 112, 106, 2);
    const char* banners[] = {"win.spr", "lose.spr", "hurry.spr", "half.spr", "start.spr", "Opening.spr"};
    for (int i = 0; i < 6; ++i) ok &= loadSolid(s, banners[i], 11 + i, 5, 200, 80, 2);
    return ok;
}

// Image 0 (base) and image 1 (altered) as two distinct patterns.
inline uint16_t picturePixel(int image, int x, int y) {
    // r follows x across a 700-wide picture (x 350 gives r 15), g follows y across 250 rows, and b
    // follows x XOR y in 8-pixel steps; image 1 permutes the three fields and forces other low
    // bits, so a probe can tell which image a drawn pixel came from.
    const int r = (x * 31 / 700) & 31, g = (y * 31 / 250) & 31, b = ((x ^ y) >> 3) & 31;
    return image == 0 ? uint16_t(r << 10 | g << 5 | b) | 0x0421 : uint16_t(b << 10 | r << 5 | g) | 0x0842;
}

inline std::vector<uint8_t> pictureFile(int w = 700, int h = 250, int records = 10, int recordShift = 0) {
    SpriteWriter wr;
    FrameOptions withRecords;
    // Record i spans x 10+60i+recordShift..50+60i+recordShift and y 10..40, so record 2 is x
    // 130..170 with centre (150, 25), and a shift of 1000 puts every record past a 900-wide
    // picture.
    for (int i = 0; i < records; ++i)
        withRecords.rectsA.push_back(
            {int16_t(i), int16_t(10 + 60 * i + recordShift), 10, int16_t(50 + 60 * i + recordShift), 40, 0});
    for (int image = 0; image < 2; ++image) {
        std::vector<uint16_t> px(size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[size_t(y) * w + x] = picturePixel(image, x, y);
        // Only image 0 carries the hit records; image 1 gets default options and so none.
        wr.addFrame(w, h, px, image == 0 ? withRecords : FrameOptions{});
    }
    return wr.write();
}

inline void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    // Missing parent folders are made first; if the file cannot be opened the function returns
    // without writing anything or reporting it.
    std::filesystem::create_directories(path.parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

struct RecordingSound : SoundService {
    std::vector<std::string> played;
    void playEffect(std::string_view file) override { played.emplace_back(file); }
    // Matches recorded names against fileOf(s), so effects that map to the same file are counted
    // together.
    int count(GameSound s) const {
        int n = 0;
        for (const std::string& p : played) n += p == fileOf(s);
        return n;
    }
};

struct Sent {
    int slot;
    std::vector<uint8_t> bytes;
    int16_t signal() const {
        int16_t s;
        // Reads the signal field at its header offset with memcpy, which needs no alignment of the
        // vector's data.
        std::memcpy(&s, bytes.data() + offsetof(MessageHeader, signal), sizeof s);
        return s;
    }
    template <class M>
    bool read(M& m) const {
        // Parses from a copy, so the recorded bytes stay as sent; false when the reader cannot
        // attach or the bytes do not parse as M.
        std::vector<uint8_t> copy = bytes;
        MessageReader reader;
        return reader.attach(copy.data(), int(copy.size()), int(copy.size())) && readMessage(reader, m);
    }
};

// Records each send with its slot and bytes; connect always returns -1 and the address queries
// return empty values, so nothing reaches a network.
struct RecordingSink : MessageSink {
    std::vector<Sent> sent;
    int connect(const std::string&, int) override { return -1; }
    void send(int slot, const uint8_t* bytes, int length) override {
        sent.push_back({slot, std::vector<uint8_t>(bytes, bytes + length)});
    }
    void close(int) override {}
    void drop(int) override {}
    std::string localAddress(int) const override { return {}; }
    int localPort(int) const override { return 0; }
    std::string hostAddress() const override { return {}; }
    int count(int16_t signal) const {
        int n = 0;
        for (const Sent& s : sent) n += s.signal() == signal;
        return n;
    }
};

// Keeps only the most recent failure text and a count of room-button notifications.
struct Listener : PlayScreenListener {
    std::string failure;
    int buttonChanges = 0;
    void pictureLoadFailed(std::string_view text) override { failure = text; }
    void roomButtonsChanged() override { ++buttonChanges; }
};

// Difference k uses hit record k and alternates sides 0, 1, 0, ...; the centre of record k in the
// generated picture is (30 + 60k, 25).
inline PictureEntry rowEntry(int number) {
    PictureEntry e;
    e.orientation = 0;
    e.number = number;
    for (int k = 0; k < kDifferences; ++k) {
        e.area[k] = uint8_t(k);
        e.side[k] = uint8_t(k % 2);
    }
    return e;
}

// A match of `count` pictures numbered 100.., with a second seat, on its own
// folder of picture files; picture p's file is written unless p is in `missing`.
struct PlayScreenRig {
    ManualTickClock clock{10000};
    Match match{clock, 77};
    SharedSprites sprites;
    RecordingSound sound;
    RecordingSink sink;
    Listener listener;
    CPlayScr screen{match, sprites, sound, sink, clock};
    CPage page;
    std::filesystem::path folder;
    bool ready = false;

    explicit PlayScreenRig(const std::string& name) {
        std::string dir = "zembla-play-";
        // The folder name joins the test name and the process id, so different tests and
        // concurrent runs write to separate temporary folders.
        dir.append(name).append(1, '-').append(std::to_string(::getpid()));
        folder = std::filesystem::temp_directory_path() / dir;
        // ready is false if any sprite fails to load or the 1024 x 768 page cannot be created; the
        // tests' SetUp stops on it.
        ready = makePlaySprites(sprites) && page.create(1024, 768);
        screen.setListener(&listener);
        // Sent messages carry this slot and the seat's room 12, which the found test checks.
        screen.setGameSlot(3);
        LocalSeat me;
        me.room = 12;
        me.serverSeat = 0;
        me.userId.set("me01");
        screen.setLocalSeat(me);
        screen.setPictureFolder(folder.string());
    }
    ~PlayScreenRig() {
        std::error_code ec;
        // Removal goes through an error_code, so a failed removal during destruction throws
        // nothing.
        std::filesystem::remove_all(folder, ec);
    }

    void writePicture(int number, const std::vector<uint8_t>& bytes) {
        writeFile(folder / pictureFileName(0, number), bytes);
    }

    // Starts the match and shows picture 0. teams: the two seats' teams.
    bool start(int count, bool competitive = false, std::vector<int> missing = {}) {
        GameStart s;
        s.pictureCount = uint8_t(count);
        for (int i = 0; i < 2; ++i) {
            s.userIds[i].set(i == 0 ? "me01" : "other");
            s.seats[i].ready = s.seats[i].inGame = 1;
        }
        // One generated file is built and written under number 100 + p for each picture; indices
        // in `missing` get no file, so showing them fails. The result is whether picture 0 could
        // be shown.
        const std::vector<uint8_t> file = pictureFile();
        for (int p = 0; p < count; ++p) {
            s.pictures[p] = rowEntry(100 + p);
            bool skip = false;
            for (int m : missing) skip |= m == p;
            if (!skip) writePicture(100 + p, file);
        }
        LocalSeat me;
        me.room = 12;
        me.userId.set("me01");
        match.begin(s, 0, competitive, me);
        screen.reset();
        return screen.showPicture(0);
    }

    // Lets the reveal transitions end.
    void settle() {
        // Advances one full reveal duration and then draws once, so later page reads see the frame
        // after the transitions have ended.
        clock.advance(CScrollMan::kDurationMs);
        screen.draw(page);
    }

    // The drawn point that clicks local (x, y) of a side.
    PicturePoint clickPoint(int localX, int localY, int side) const {
        const PicturePlacement& p = match.shown().placement;
        const PicturePoint o = side == 0 ? p.left : p.right;
        // For clickPoint(31, 22, 1) this is (right.x + 31, right.y + 22 - kCursorHotSpotDy); the
        // found message then reports x 31, y 22, so the screen adds the hot-spot offset back.
        return {o.x + localX, o.y + localY - kCursorHotSpotDy};
    }
    void click(PicturePoint at) {
        // Press and release without a mouse move, unlike the screenshot tool's click.
        screen.mousePress(at.x, at.y);
        screen.mouseRelease(at.x, at.y);
    }
};

inline uint64_t pageHash(const CPage& page) {
    // Folds every pixel row by row: XOR into the state, then multiply by an odd constant; each
    // step is one-to-one, so a single changed pixel always changes the result.
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) h = (h ^ page.pixel(x, y)) * 1099511628211ull;
    return h;
}

}  // namespace zembla::playtest
