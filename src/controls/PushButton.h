// A plain push button with a raised edge and a centred label. A click (press
// and release inside, or Space while focused) reaches the parent as
// kMsgCommand with the control id and kNotifyClicked.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Window.h"

namespace zembla {

class Font;

class PushButton : public Window {
  public:
    static constexpr int kNotifyClicked = 0;

    void setFont(Font* font);  // not owned
    void setText(std::string_view utf8);
    const std::string& text() const { return text_; }

    void onPaint(PaintContext& ctx) override;
    void onMouseDown(const MouseEvent& e) override;
    void onMouseMove(const MouseEvent& e) override;
    void onMouseUp(const MouseEvent& e) override;
    bool onKeyDown(const KeyEvent& e) override;

  private:
    Font* font_ = nullptr;
    std::string text_;
    bool tracking_ = false;  // the left button went down on us
    bool pressed_ = false;   // ... and the mouse is still over us
};

}  // namespace zembla
