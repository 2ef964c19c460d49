// The avatar display module.
#include <cstdint>
#include <string>

#include "AvatarApi.h"
#include "AvatarArt.h"

// C linkage and default visibility, so games can look up each entry point by name.
#define AVATAR_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The art's files under the program folder: the characters stacked top to
// bottom in one strip, and the plate.
constexpr const char* kCharactersFile = "avatar/Characters.bmp";
constexpr const char* kPlateFile = "avatar/NamePlate.bmp";

avatar::Picture g_characters;
avatar::Picture g_plate;
// Set only once both pictures have been read; every draw call checks it first.
bool g_ready = false;

// A null or empty folder means "."; a slash is added when missing, so "game" gives
// "game/avatar/NamePlate.bmp".
std::string under(const char* folder, const char* file) {
    std::string path = folder && *folder ? folder : ".";
    if (path.back() != '/') path += '/';
    return path + file;
}

}  // namespace

AVATAR_EXPORT int AvatarDisplay_Init(const char* programFolder) {
    // Cleared first, so a failed call leaves nothing drawable; the old pictures are replaced only
    // after both new ones have been read, and any exception becomes 0 instead of crossing the C
    // boundary.
    g_ready = false;
    try {
        avatar::Picture characters, plate;
        // The characters form one strip 75 pixels wide and 125 × 73 = 9125 rows high.
        if (!avatar::readBitmap(under(programFolder, kCharactersFile), AVATAR_WIDTH,
                                AVATAR_HEIGHT * AVATAR_CHARACTERS, characters) ||
            !avatar::readBitmap(under(programFolder, kPlateFile), AVATAR_PLATE_WIDTH, AVATAR_PLATE_HEIGHT,
                                plate))
            return 0;
        g_characters = std::move(characters);
        g_plate = std::move(plate);
        g_ready = true;
        return 1;
    } catch (...) {
        return 0;
    }
}

AVATAR_EXPORT int AvatarDisplay_Ready(void) {
    return g_ready ? 1 : 0;
}

AVATAR_EXPORT int AvatarDisplay_Draw(const AvatarSurface* s, int kind, int character, int x, int y, int width,
                                     int height) {
    // The pitch must be even because it is used in whole 16-bit pixels.
    if (!g_ready || !s || !s->pixels || s->width <= 0 || s->height <= 0 || s->pitchBytes < s->width * 2 ||
        s->pitchBytes % 2 != 0 || width <= 0 || height <= 0)
        return 0;
    const avatar::Picture* picture = nullptr;
    int top = 0, rows = 0;
    if (kind == AVATAR_KIND_CHARACTER || kind == AVATAR_KIND_OTHER) {
        if (character < 0 || character >= AVATAR_CHARACTERS) return 0;
        // Character n starts at strip row n × 125: character 2 starts at row 250.
        picture = &g_characters, top = character * AVATAR_HEIGHT, rows = AVATAR_HEIGHT;
    } else if (kind == AVATAR_KIND_NAME_PLATE) {
        picture = &g_plate, rows = AVATAR_PLATE_HEIGHT;
    } else {
        return 0;
    }
    // The clip rectangle is cut to the page here, as drawScaled expects; an empty or inverted
    // result draws nothing.
    avatar::Target t{s->pixels,
                     s->pitchBytes / 2,
                     s->clipLeft < 0 ? 0 : s->clipLeft,
                     s->clipTop < 0 ? 0 : s->clipTop,
                     s->clipRight > s->width ? s->width : s->clipRight,
                     s->clipBottom > s->height ? s->height : s->clipBottom};
    avatar::drawScaled(*picture, top, rows, t, x, y, width, height);
    return 1;
}

AVATAR_EXPORT void AvatarDisplay_Shutdown(void) {
    g_ready = false;
    // Assigning empty pictures releases their pixel memory.
    g_characters = {};
    g_plate = {};
}
