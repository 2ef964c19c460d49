// CLobbyListWnd: the lobby's room list. It draws the channel's rooms from the
// room store, twelve rows at a time, into its own page every 50 ms: the row
// bars of the selected and hovered rooms, the state icons, the columns, the
// header buttons that sort, the view buttons (all or waiting rooms) and the
// scroll bar. A press on a row toggles the selection and the release asks the
// server for the selected room's members; a double click joins; a right click
// opens the room menu. Joining, creating and the room information go to the
// lobby (the parent) as its commands 1030, 1031 and 1036.
#pragma once

#include <array>
#include <cstdint>

#include "controls/CPopupMenu.h"
#include "gfx/CPage.h"
#include "lobby/ListButton.h"
#include "lobby/ListScrollBar.h"
#include "lobby/ListText.h"
#include "platform/Window.h"

namespace zembla {

class Font;
class MessageSink;
class RoomListStore;
class SessionState;
class xSprite;

class CLobbyListWnd final : public Window {
  public:
    static constexpr int kControlId = 2000;
    static constexpr Rect kRect = {20, 117, 20 + 694, 117 + 481};  // on the lobby
    static constexpr uint32_t kTickMs = 50;
    // Commands.
    enum : int {
        kScrollUp = 100,
        kScrollDown = 101,
        kThumb = 102,
        kJoin = 1030,
        kCreateRoom = 1031,
        kRoomInfo = 1036,
        kSortFirst = 1127,  // 1127..1135: the nine sort keys
        kSortLast = 1135,
        kAllRooms = 1136,
        kWaitingRooms = 1137,
    };
    // Text colours (0xBBGGRR).
    static constexpr uint32_t kTextColour = 0x484848;
    static constexpr uint32_t kSelectedColour = 0xB5578A;
    static constexpr uint32_t kHoveredColour = 0x295294;
    static constexpr uint32_t kSuperRoomColour = 0xC8005A;

    struct Sprites {
        const xSprite* list = nullptr;     // 0 background, 1 selected bar, 2 hovered bar
        const xSprite* buttons = nullptr;  // three images per button
        const xSprite* icons = nullptr;    // room state icons 0..7
    };

    CLobbyListWnd(RoomListStore& rooms, SessionState& session, MessageSink& sink);
    ~CLobbyListWnd() override;

    // Creates the list under the lobby with its page and its 50 ms timer.
    bool create(Window& lobby, Font* font, const Sprites& sprites);
    // The store changed: the view, the buttons and the thumb follow.
    void refresh();

    // Draws the whole list into its page (every paint does this first).
    void paintPage();
    const CPage& listPage() const { return page_; }
    const ListScrollBar& scrollBar() const { return bar_; }
    const CPopupMenu& menu() const { return menu_; }

    void onPaint(PaintContext& ctx) override;
    void onTimer(uint32_t id) override;
    void onCommand(int id, int notifyCode, Window* from) override;
    void onMouseDown(const MouseEvent& e) override;
    void onMouseUp(const MouseEvent& e) override;
    void onMouseMove(const MouseEvent& e) override;
    void onMouseLeave() override;
    void onMouseWheel(const MouseEvent& e) override;
    void onDoubleClick(const MouseEvent& e) override;
    void onDestroy() override;

  private:
    bool pointerMoved_ = false;  // since the last tick
    void placeButtons();
    void drawRow(int row);
    void forwardToLobby(int command);
    void openMenu(Point at);
    ListButton* buttonAt(Point p);

    RoomListStore& rooms_;
    SessionState& session_;
    MessageSink& sink_;
    Font* font_ = nullptr;
    ListText text_{nullptr};
    Sprites sprites_;
    CPage page_;
    ListScrollBar bar_;
    std::array<ListButton, 8> headers_;
    ListButton allRooms_, waitingRooms_;
    ListButton* pressedButton_ = nullptr;
    bool rowPressed_ = false;
    CPopupMenu menu_;
};

}  // namespace zembla
