// SpriteLoader: parses the bytes of a sprite file into an xSprite. One pass
// with a bounds-checked cursor; every count and size is checked against the
// bytes that remain before anything is allocated for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "gfx/ByteCursor.h"
#include "gfx/xSprite.h"

namespace zembla {

// The loader's error texts, as the client reports them (%s: the file's name).
namespace sprite_error {
inline constexpr const char* kOpen = "파일 오픈에 실패하였습니다(%s)";
inline constexpr const char* kNotSprite = "스프라이트 파일이 아닙니다(%s)";
inline constexpr const char* kVersion = "스프라이트 버전이 일치하지 않습니다(%s)";
inline constexpr const char* kHeaderMemory = "메모리 할당 실패(헤더)";
inline constexpr const char* kImageMemory = "메모리 할당 실패(이미지)";
inline constexpr const char* kJpegRead = "JPEG 포맷 읽기 실패";
inline constexpr const char* kJpegSize = "JPEG 포맷의 이미지 사이즈가 일치하지 않음";
}  // namespace sprite_error

class SpriteLoader {
  public:
    SpriteLoader(xSprite& sprite, const uint8_t* data, size_t size, const std::string& name);
    // Fills the sprite; false (after the error report) on the first fatal error.
    // The caller clears the sprite on failure.
    bool run(int wantedFormat);

  private:
    bool readHeader();
    bool readFrames();
    bool readFrame(SpriteFrame& frame);
    bool readStoredPixels(const spr::FrameRecord& record, const uint8_t* data, SpriteFrame& frame);
    bool readJpegPixels(const spr::FrameRecord& record, const uint8_t* data, SpriteFrame& frame);

    // The optional blocks after the frames: a bad one is dropped and the cursor
    // goes back to where it began.
    void readLegacyBlock();
    bool parseLegacyBlock();
    void readAnimationChunk();
    bool parseAnimationChunk();
    bool parseAnimation(Animation& animation);
    void readSceneChunk();
    bool parseSceneChunk();
    bool parseSceneItem(SceneItem& item, bool version100);
    void computeSceneLengths();

    void convertPixels(int wantedFormat);

    bool fail(const char* text);
    bool failNamed(const char* text);

    xSprite& sprite_;
    ByteCursor cursor_;
    const std::string& name_;
};

}  // namespace zembla
