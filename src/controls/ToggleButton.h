// What check boxes and radio buttons share: a mark drawn at the left, the
// label beside it, a checked state, and a click (press and release inside,
// or Space while focused) that the parent hears as kMsgCommand with the
// control id and kNotifyClicked. Disabled buttons draw grey and take no clicks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Window.h"

namespace zembla {

class Font;

class ToggleButton : public Window {
  public:
    static constexpr int kNotifyClicked = 0;
    static constexpr int kMarkSize = 13;

    void setFont(Font* font);  // not owned
    void setText(std::string_view utf8);
    const std::string& text() const { return text_; }
    void setTextColour(uint16_t colour);
    bool checked() const { return checked_; }
    void setChecked(bool on);

    void onPaint(PaintContext& ctx) override;
    void onMouseDown(const MouseEvent& e) override;
    void onMouseUp(const MouseEvent& e) override;
    bool onKeyDown(const KeyEvent& e) override;

  protected:
    // What a click does to the state (a check box flips, a radio button takes the group).
    virtual void clicked() = 0;
    virtual void drawMark(PaintContext& ctx, int x, int y, uint16_t ink) = 0;

  private:
    void click();

    Font* font_ = nullptr;
    std::string text_;
    uint16_t textColour_ = 0;
    bool checked_ = false;
    bool pressed_ = false;
};

}  // namespace zembla
