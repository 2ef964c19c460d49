// The sprites every screen draws from, loaded once at start-up in a fixed
// order while the loading window shows the progress.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/xSprite.h"

namespace zembla {

// An ordered list of (sprite, file) pairs loaded one after the other.
class SpriteLoadQueue {
  public:
    using MissingFile = std::function<void(std::string_view bareName)>;
    using Progress = std::function<void(int percent)>;

    void add(xSprite& sprite, std::string path);
    // Loads every entry in order. A file that cannot be read is reported by
    // its name after the last '\' and the loading goes on; after each entry
    // the progress (done x 100 / length, at most 100) is reported. The queue
    // is then emptied and marked loaded: a second run does nothing.
    void loadAll(const MissingFile& missing, const Progress& progress);
    bool loaded() const { return loaded_; }
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        xSprite* sprite;
        std::string path;
    };
    std::vector<Entry> entries_;
    bool loaded_ = false;
};

// The name after the last '\' (or '/').
std::string_view bareFileName(std::string_view path);

// The sprites of the start-up list, by file name: loaded once at the start
// and shared by every screen (the program makes one and hands it down).
class SharedSprites {
  public:
    static constexpr size_t kCount = 51;
    static const std::array<const char*, kCount> kStartupFiles;

    SharedSprites();

    // The sprite of a start-up file ("Level.spr"); nullptr for another name.
    xSprite* get(std::string_view fileName);
    // Queues every start-up file as ".\data\NAME".
    void queueAll(SpriteLoadQueue& queue);
    // Forgets every frame (tests load more than once).
    void clear();

  private:
    std::array<std::unique_ptr<xSprite>, kCount> sprites_;
};

}  // namespace zembla
