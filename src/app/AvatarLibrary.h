// The client's side of the portal's avatar display module: loads
// "AvatarDisplay.so" from the portal's module folder, lets it read its art
// from the program folder, and asks it to draw a character or the name
// plate into a rectangle of a page. Without the module, or without its art,
// nothing is drawn and the client goes on.
#pragma once

#include <string>

#include "gfx/Geometry.h"
#include "platform/SharedLibrary.h"

namespace zembla {

class CPage;

class AvatarLibrary {
  public:
    static constexpr const char* kModuleFile = "AvatarDisplay.so";
    static constexpr int kCharacters = 73;  // indices 0..72
    // What a view shows (the module's kinds).
    enum Kind : int { kMyCharacter = 0, kOtherCharacter = 1, kNamePlate = 5 };

    enum class Start {
        Ready,           // loaded, its art read
        NoCommonFolder,  // the portal's common folder is not known
        NoModule,        // the module is missing or lacks its entry points
        NoArt,           // the module loaded but its art is missing or damaged
    };

    AvatarLibrary() = default;
    ~AvatarLibrary();
    AvatarLibrary(const AvatarLibrary&) = delete;
    AvatarLibrary& operator=(const AvatarLibrary&) = delete;

    // Loads the module from moduleFolder (empty: the common folder is not
    // known) and has it read its art under programFolder.
    Start load(const std::string& moduleFolder, const std::string& programFolder);
    bool ready() const { return ready_; }

    // Draws kind (a character 0..72 for the two character kinds) scaled into
    // place on the page, never outside clip nor the page. False when nothing
    // was drawn.
    bool draw(CPage& page, const Rect& clip, int kind, int character, const Rect& place) const;

  private:
    void unload();

    SharedLibrary library_;
    void* draw_ = nullptr;
    void* shutdown_ = nullptr;
    bool ready_ = false;
};

}  // namespace zembla
