/*
 * Keeps a copy of each copied text in process memory and also uses SDL's clipboard while video
 * runs; ownIsNewest decides which of the two text() reads.
 */
#include "platform/Clipboard.h"

#include <SDL.h>

namespace zembla {

namespace {

// The process's own clipboard and whether it holds the newest text.
std::string& ownText() {
    static std::string text;
    return text;
}
bool ownIsNewest = false;

bool videoRunning() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

bool Clipboard::setText(std::string_view utf8) {
    std::string& own = ownText();
    // The text is cut at the first NUL, since SDL takes it as a C string.
    own.assign(utf8.substr(0, utf8.find('\0')));
    const bool viaSdl = videoRunning() && SDL_SetClipboardText(own.c_str()) == 0;
    ownIsNewest = !viaSdl;
    return viaSdl || !videoRunning();
}

std::string Clipboard::text() {
    // The own copy wins after SDL refused the last copy, or when no video runs.
    if (ownIsNewest || !videoRunning()) return ownText();
    char* copied = SDL_GetClipboardText();
    if (!copied) return {};
    std::string result(copied);
    SDL_free(copied);
    return result;
}

}  // namespace zembla
