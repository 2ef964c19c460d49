/*
 * Opens the avatar module, finds its init, draw and shutdown entry points, and calls init with the
 * program folder; ready_ records whether init succeeded. draw forwards to the module only when
 * ready, passing the page's pixels and a clip cut to the page. unload is called from load and from
 * the destructor, and it calls shutdown before closing the library.
 */
#include "app/AvatarLibrary.h"

#include <algorithm>
#include <cstdint>

#include "AvatarApi.h"
#include "gfx/CPage.h"

namespace zembla {

namespace {

// Reached through the addresses the module gives, never linked.
using InitFn = decltype(&AvatarDisplay_Init);
using DrawFn = decltype(&AvatarDisplay_Draw);
using ShutdownFn = decltype(&AvatarDisplay_Shutdown);

// Keeps the class's constants equal to the module header's, since kinds and counts pass straight
// through to the module.
static_assert(AVATAR_CHARACTERS == AvatarLibrary::kCharacters);
static_assert(int(AVATAR_KIND_CHARACTER) == int(AvatarLibrary::kMyCharacter) &&
              int(AVATAR_KIND_OTHER) == int(AvatarLibrary::kOtherCharacter) &&
              int(AVATAR_KIND_NAME_PLATE) == int(AvatarLibrary::kNamePlate));

}  // namespace

AvatarLibrary::~AvatarLibrary() {
    unload();
}

void AvatarLibrary::unload() {
    if (shutdown_) reinterpret_cast<ShutdownFn>(shutdown_)();
    library_.close();
    // Cleared so that a later unload or the destructor does not call shutdown again.
    draw_ = shutdown_ = nullptr;
    ready_ = false;
}

AvatarLibrary::Start AvatarLibrary::load(const std::string& moduleFolder, const std::string& programFolder) {
    unload();
    if (moduleFolder.empty()) return Start::NoCommonFolder;
    if (!library_.open(moduleFolder + "/" + kModuleFile)) return Start::NoModule;
    auto init = reinterpret_cast<InitFn>(library_.symbol("AvatarDisplay_Init"));
    draw_ = library_.symbol("AvatarDisplay_Draw");
    shutdown_ = library_.symbol("AvatarDisplay_Shutdown");
    // shutdown is optional; without init or draw, the half-opened library is closed again.
    if (!init || !draw_) {
        unload();
        return Start::NoModule;
    }
    ready_ = init(programFolder.c_str()) != 0;
    return ready_ ? Start::Ready : Start::NoArt;
}

bool AvatarLibrary::draw(CPage& page, const Rect& clip, int kind, int character, const Rect& place) const {
    if (!ready_ || !page.hasPixels() || place.empty()) return false;
    // A rectangle wider or taller than an int can hold draws nothing (its
    // width would overflow on the way to the module).
    const int64_t w = int64_t(place.right) - place.left, h = int64_t(place.bottom) - place.top;
    if (w > INT32_MAX || h > INT32_MAX) return false;
    // The clip is cut to the page: on an 800-wide page, a clip from -10 to 900 becomes 0 to 800.
    AvatarSurface surface{page.pixels(),
                          page.pitchBytes(),
                          page.width(),
                          page.height(),
                          std::max(clip.left, 0),
                          std::max(clip.top, 0),
                          std::min(clip.right, page.width()),
                          std::min(clip.bottom, page.height())};
    return reinterpret_cast<DrawFn>(draw_)(&surface, kind, character, place.left, place.top, int(w),
                                           int(h)) != 0;
}

}  // namespace zembla
