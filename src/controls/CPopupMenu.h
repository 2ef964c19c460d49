// CPopupMenu: a context menu shown at the cursor. It lies over the whole
// program window and holds the mouse while open: a click on an enabled item
// closes it and sends the item's command to the owner (kMsgCommand); a click
// anywhere else, or Escape, closes it and sends nothing. With either button
// an item is chosen by releasing over it once the mouse has moved, so the
// release of the right click that opened the menu chooses nothing.
#pragma once

#include <array>
#include <span>

#include "platform/Window.h"

namespace zembla {

class Font;

class CPopupMenu final : public Window {
  public:
    struct Item {
        const char* text;  // UTF-8
        int command;
        bool enabled;
    };
    static constexpr int kMaxItems = 8;
    static constexpr int kItemHeight = 20;
    static constexpr int kWidth = 120;

    ~CPopupMenu() override;

    // Opens the menu with its top-left corner at a point of the page (moved
    // in when it would leave the program window). False without items.
    bool track(Window& owner, Point pagePos, std::span<const Item> items, Font* font);
    void close();
    bool isOpen() const { return exists() && isVisible(); }
    int itemCount() const { return count_; }
    int hovered() const { return hovered_; }

    void onPaint(PaintContext& ctx) override;
    void onMouseDown(const MouseEvent& e) override;
    void onMouseUp(const MouseEvent& e) override;
    void onMouseMove(const MouseEvent& e) override;
    bool onKeyDown(const KeyEvent& e) override;

  private:
    int itemAt(Point local) const;
    void choose(int index);

    Window* owner_ = nullptr;
    Font* font_ = nullptr;
    std::array<Item, kMaxItems> items_{};
    int count_ = 0;
    int hovered_ = -1;
    bool armed_ = false;  // the mouse moved or was pressed inside since opening
};

}  // namespace zembla
