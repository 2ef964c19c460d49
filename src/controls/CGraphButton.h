// Buttons drawn from sprite frames onto a drawing page (lists and screens
// that paint their own page), not windows of their own. The owner of the page
// passes the mouse in page coordinates and calls draw(); a click reaches the
// owner window as a command (kMsgCommand with the command id).
//
// Frames: base = image set x images per button; +0 normal, +1 hover, +2
// pressed; a disabled button shows +3 when it has more than three images,
// else +2. A check button shows base + 1 when checked.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gfx/Geometry.h"

namespace zembla {

class CPage;
class Font;
class Window;
class xSprite;

class CGraphButton {
  public:
    static constexpr uint16_t kTooltipColour = 0x7FFC;  // pale yellow
    static constexpr uint16_t kTooltipInk = 0x0000;

    virtual ~CGraphButton() = default;

    // The button takes the size of its base frame.
    void create(Window* owner, CPage* page, const xSprite* sprite, int imageSet, int imagesPerButton, int x,
                int y, int commandId);
    void setTooltip(std::string_view text, Font* font);
    void enable(bool on) { enabled_ = on; }
    void show(bool on) { visible_ = on; }
    // Frames drawn as animations (the animation of the frame's number) at the tick given to draw().
    void setAnimated(bool on) { animated_ = on; }
    // Whether the owner is in a game room (no button cursor there).
    void setInGameRoom(bool on) { inGameRoom_ = on; }

    bool enabled() const { return enabled_; }
    bool visible() const { return visible_; }
    bool hover() const { return hover_; }
    bool pressed() const { return pressed_; }
    int commandId() const { return commandId_; }
    Rect rect() const { return Rect::ofSize(x_, y_, width_, height_); }
    bool contains(int x, int y) const;  // edges included

    virtual void onMouseMove(int x, int y);
    virtual void onButtonDown(int x, int y);
    virtual void onButtonUp(int x, int y);
    virtual void draw(uint32_t tickMs = 0);
    virtual int getState() const { return 0; }
    virtual void setState(int kind) {}

    // Which frame draw() uses now.
    virtual int frame() const;

    // Called while a button is hovered outside a game room: the program's
    // button cursor is set here by whoever owns the cursor.
    static void (*setButtonCursor)();

  protected:
    void sendCommand();
    void drawFrame(int frame, uint32_t tickMs);
    void drawTooltip();
    int base() const { return imageSet_ * imagesPerButton_; }

    Window* owner_ = nullptr;
    CPage* page_ = nullptr;
    const xSprite* sprite_ = nullptr;
    int imageSet_ = 0, imagesPerButton_ = 0;
    int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    int commandId_ = 0;
    bool enabled_ = true, visible_ = true;
    bool hover_ = false, pressed_ = false;
    bool animated_ = false;
    bool inGameRoom_ = false;
    int mouseX_ = 0, mouseY_ = 0;
    std::string tooltip_;
    Font* tooltipFont_ = nullptr;
};

class CGraphCheckButton : public CGraphButton {
  public:
    void onButtonUp(int x, int y) override;
    int getState() const override { return checked_ ? 1 : 0; }
    void setState(int kind) override { checked_ = kind != 0; }
    int frame() const override;

  private:
    bool checked_ = false;
};

// Radio buttons chained into a group: the first one holds the members.
class CGraphRadioButton : public CGraphButton {
  public:
    ~CGraphRadioButton() override;
    // Joins the group whose first button is `first` (this button stays first when it is).
    void joinGroup(CGraphRadioButton& first);
    int groupCount() const;

    void onButtonUp(int x, int y) override;
    int getState() const override { return checked_ ? 1 : 0; }
    // On the first button: checks the i-th member, or the first when i is out of range.
    void setState(int i) override;
    int frame() const override;

  private:
    void checkOnly(CGraphRadioButton* chosen);
    CGraphRadioButton* first_ = this;
    CGraphRadioButton* next_ = nullptr;
    bool checked_ = false;
};

}  // namespace zembla
