// CTitleListView: the channel list of the channel screen, 502 x 623. It
// draws 17 rows of the ChannelList from the list sprites — state icon,
// label, users/capacity and the row's enter button — in the colour of the
// channel's grade class, with the selected and hovered rows marked, and
// scrolls by its arrow buttons (held: every fourth tick of its 50 ms
// timer), the track, the thumb and the wheel. A double click or a row's
// button on an open channel chooses it and sends kCmdEnter to the parent.
#pragma once

#include <cstdint>

#include "gfx/Geometry.h"
#include "model/channel/ChannelList.h"
#include "platform/Window.h"

namespace zembla {

class Font;
class SessionState;
class xSprite;

class CTitleListView final : public Window {
  public:
    static constexpr int kControlId = 2000;
    static constexpr int kCmdEnter = 1017;
    static constexpr int kCmdUp = 100, kCmdDown = 101;
    static constexpr uint32_t kTimer = 1;
    static constexpr uint32_t kTickMs = 50;
    static constexpr int kHoldTicks = 4;
    static constexpr Rect kRect = {20, 117, 20 + 502, 117 + 623};
    // Row i: (9, 44 + 34i) 464 x 32; its button at (400, 40 + 34i).
    static constexpr int kRowLeft = 9, kRowTop = 44, kRowPitch = 34, kRowWidth = 464, kRowHeight = 32;
    static constexpr int kRowButtonX = 400, kRowButtonY = 40;
    static constexpr Rect kUpButton = {480, 40, 500, 61};
    static constexpr Rect kDownButton = {480, 596, 500, 617};
    static constexpr int kTrackX = 483, kTrackTop = 61, kTrackHeight = 533, kThumbX = 482;

    struct Sprites {
        const xSprite* back = nullptr;     // 0 background, 1 selected row, 2 hovered row
        const xSprite* buttons = nullptr;  // 0-2 headers, 4 row button, 5 down, 6 up, 7 thumb
        const xSprite* icons = nullptr;    // state icons, animation i animates icon i
    };

    CTitleListView(Font& font, ChannelList& list, const SessionState& session, Sprites sprites);
    ~CTitleListView() override;

    bool createList(Window& parent);
    // The list changed (cleared or filled): the arrows and thumb follow.
    void refresh() { invalidate(); }

    // The visible row at a point of the list, or -1.
    static int rowAt(Point local);
    // The row whose enter button is at a point, or -1.
    int rowButtonAt(Point local) const;
    int thumbTop() const;

    void onPaint(PaintContext& ctx) override;
    void onMouseDown(const MouseEvent& e) override;
    void onMouseMove(const MouseEvent& e) override;
    void onMouseUp(const MouseEvent& e) override;
    void onMouseLeave() override;
    void onMouseWheel(const MouseEvent& e) override;
    void onDoubleClick(const MouseEvent& e) override;
    void onTimer(uint32_t id) override;
    void onShow(bool visible) override;

  private:
    void scrollCommand(int command);
    void enterRow(int row);
    int thumbHeight() const;
    void drawRow(PaintContext& ctx, int row, const ChannelRow& channel, int gradeClass);
    void drawText(PaintContext& ctx, const Rect& box, std::string_view text, uint16_t colour);

    Font& font_;
    ChannelList& list_;
    const SessionState& session_;
    Sprites sprites_;
    int heldCommand_ = 0;
    int heldTicks_ = 0;
    bool draggingThumb_ = false;
    int dragOffset_ = 0;
    uint32_t ticks_ = 0;
};

}  // namespace zembla
