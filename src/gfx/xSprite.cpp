/*
 * Loads a sprite from a path or from memory through SpriteLoader and leaves the sprite empty after
 * any failure. It also gives animation and scene lengths by index.
 */
#include "gfx/xSprite.h"

#include <cstdio>
#include <filesystem>
#include <new>

#include "gfx/SpriteLoader.h"

namespace zembla {

namespace {

// The whole file in memory; false when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& out) {
    // The error_code overloads keep the filesystem calls from throwing. A path that is not a
    // regular file fails before it is opened.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    out.resize(size_t(size));
    // An empty file skips fread and reads as zero bytes, which SpriteLoader then rejects at the
    // header.
    const size_t got = size ? std::fread(out.data(), 1, out.size(), file) : 0;
    const bool ok = got == out.size() && !std::ferror(file);
    std::fclose(file);
    return ok;
}

}  // namespace

bool xSprite::load(const std::string& path, int wantedFormat) {
    std::vector<uint8_t> bytes;
    bool read = false;
    try {
        read = readWholeFile(path, bytes);
    } catch (const std::bad_alloc&) {
        read = false;
    }
    if (!read) {
        clear();
        reportError(sprite_error::kOpen, path.c_str());
        return false;
    }
    return loadMemory(bytes.data(), bytes.size(), wantedFormat, path);
}

bool xSprite::loadMemory(const uint8_t* data, size_t size, int wantedFormat, const std::string& name) {
    bool ok = false;
    try {
        ok = SpriteLoader(*this, data, size, name).run(wantedFormat);
    } catch (const std::bad_alloc&) {
        reportError(sprite_error::kImageMemory);
        ok = false;
    }
    if (!ok) clear();
    return ok;
}

void xSprite::clear() {
    header_ = spr::FileHeader{};
    frames_.clear();
    // shrink_to_fit asks each vector to give back its capacity as well as its elements.
    frames_.shrink_to_fit();
    legacy_.clear();
    legacy_.shrink_to_fit();
    animations_.clear();
    animations_.shrink_to_fit();
    scenes_.clear();
    scenes_.shrink_to_fit();
}

uint32_t animationLength(const xSprite& sprite, int index) {
    const Animation* animation = sprite.animation(index);
    // An index that does not resolve to an animation gives a length of 0.
    return animation ? animation->length : 0;
}

uint32_t sceneLength(const xSprite& sprite, int index) {
    const Scene* scene = sprite.scene(index);
    return scene ? scene->length : 0;
}

}  // namespace zembla
