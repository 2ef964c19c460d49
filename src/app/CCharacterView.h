// CCharacterView: a small window that shows a user's character or the name
// plate with a name on it, drawn by the avatar display module into the
// window's own rectangle. Without the module (or its art) it stays empty and
// whatever lies beneath shows through.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Window.h"

namespace zembla {

class AvatarLibrary;
class Font;

class CCharacterView : public Window {
  public:
    // kind: AvatarLibrary::kMyCharacter, kOtherCharacter or kNamePlate.
    explicit CCharacterView(int kind = 0) : kind_(kind) {}

    // Neither is owned; both must outlive the view. The font writes the name
    // on the plate.
    void setLibrary(const AvatarLibrary* library);
    void setFont(Font* font) { font_ = font; }
    void setTextColour(uint16_t colour) { colour_ = colour; }

    // What to show: a character index (0..72; anything else shows nothing)
    // and, on a plate, the name (UTF-8). Repaints only when it changed.
    void showUser(int32_t character, std::string_view name = {});
    // Shows nothing.
    void clear() { showUser(-1, {}); }

    int kind() const { return kind_; }
    int32_t character() const { return character_; }
    const std::string& name() const { return name_; }

    void onPaint(PaintContext& ctx) override;
    // A press on the character is a press on what it sits in: the room's seat
    // boxes take clicks (an item used on that seat) wherever they are hit.
    void onMouseDown(const MouseEvent& e) override;

  private:
    int kind_;
    const AvatarLibrary* library_ = nullptr;
    Font* font_ = nullptr;
    uint16_t colour_ = 0x0000;
    int32_t character_ = -1;
    std::string name_;
};

}  // namespace zembla
