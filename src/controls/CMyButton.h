// A button drawn from a picture strip: n images of equal height stacked
// vertically (normal, hover, pressed, disabled when n is 4). The button takes
// the strip's width and one image's height. A press plays its click sound at
// once; the click reaches the parent as kMsgCommand (control id,
// kNotifyClicked) only when the button is released while still pressed, so
// pressing, moving out and releasing does nothing. In toggle mode a release
// inside flips the checked state and clicks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gfx/CPage.h"
#include "platform/Window.h"

namespace zembla {

class Font;

class CMyButton : public Window {
  public:
    static constexpr int kNotifyClicked = 0;
    // Posted to the parent when the mouse comes over the button: (control id, button handle).
    static constexpr uint32_t kMsgHover = 1025;
    enum State : int { kNormal = 1, kHover = 2, kPressed = 3 };

    ~CMyButton() override;

    // Loads the strip (program path) and resizes the button; false when the
    // picture is missing or shorter than n rows (the button then draws a plain face).
    bool setImage(std::string_view file, int n, std::string_view sound = {}, bool toggle = false);
    bool setImageAt(int x, int y, std::string_view file, int n, std::string_view sound = {},
                    bool toggle = false);
    // The strip from a page already in memory (tests, generated pictures).
    bool setImagePage(const CPage& strip, int n, std::string_view sound = {}, bool toggle = false);
    void setKeyColour(uint16_t colour);
    // The label of the plain face drawn when the strip is missing.
    void setFallbackText(std::string_view utf8, Font* font);
    // Disabling resets the look to normal and lets the mouse go.
    void enableButton(bool on);

    int state() const { return state_; }
    bool checked() const { return checked_; }
    void setChecked(bool on);
    int imageCount() const { return static_cast<int>(images_.size()); }
    // Which image is drawn now.
    int imageIndex() const;

    void onPaint(PaintContext& ctx) override;
    void onMouseDown(const MouseEvent& e) override;
    void onMouseMove(const MouseEvent& e) override;
    void onMouseUp(const MouseEvent& e) override;
    void onDoubleClick(const MouseEvent& e) override { onMouseDown(e); }
    void onShow(bool visible) override;

  private:
    void setState(int s);
    void resizeToImage();

    std::vector<CPage> images_;
    std::string sound_;
    std::string fallbackText_;
    Font* font_ = nullptr;
    int state_ = kNormal;
    bool toggle_ = false;
    bool checked_ = false;
    bool pressed_ = false;  // the left button went down on us
    bool keyed_ = false;
    uint16_t key_ = 0;
};

}  // namespace zembla
