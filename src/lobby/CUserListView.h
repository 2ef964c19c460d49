// CUserListView: the lobby's user list with its three tabs. Modes 1 and 2
// show all users or the waiting ones, nine rows at a time, with nickname, sex
// icon and place, sortable by the three header buttons (one shared
// direction) and scrolled by its scroll bar; mode 3 shows one room's panel
// with its members, their records and win rates, the selected member's grade
// and record, a bubble with the full nickname of a member whose name is cut
// (after the mouse rested 500 ms on it) and the join button. It draws into
// its own page every 50 ms. Profiles are asked for here; whispering (32778)
// and joining the shown room (1231) go to the lobby (the parent).
#pragma once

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
class SessionState;
class TickClock;
class UserListStore;
class xSprite;

class CUserListView final : public Window {
  public:
    static constexpr int kControlId = 2001;
    static constexpr Rect kRect = {720, 145, 720 + 284, 145 + 416};  // on the lobby
    static constexpr uint32_t kTickMs = 50;
    static constexpr uint32_t kBubbleDelayMs = 500;
    enum : int {
        kScrollUp = 200,
        kScrollDown = 201,
        kThumb = 202,
        kSortFirst = 1227,  // 1227 id, 1228 sex, 1229 room
        kSortLast = 1229,
        kJoinShownRoom = 1231,
        kProfile = 1034,
        kWhisper = 32778,
    };
    static constexpr int kMemberRows = 6;

    struct Sprites {
        const xSprite* list = nullptr;     // modes 1-2: 0 background, 2 selected bar, 3 hovered bar
        const xSprite* buttons = nullptr;  // three images per button
        const xSprite* room = nullptr;     // mode 3: 0 panel, 2 selected bar, 3 hovered bar
        const xSprite* join = nullptr;     // mode 3 join button
        const xSprite* icons = nullptr;    // room and sex icons
        const xSprite* bubble = nullptr;   // the full-nickname bubble
    };

    CUserListView(UserListStore& users, SessionState& session, MessageSink& sink, const TickClock& clock);
    ~CUserListView() override;

    bool create(Window& lobby, Font* font, const Sprites& sprites);
    // The store changed: the view, the buttons and the thumb follow.
    void refresh();
    // The tabs: 1 all users, 2 waiting users (3 is set by a room's members).
    void setMode(int mode);

    void paintPage();
    const CPage& listPage() const { return page_; }
    const CPopupMenu& menu() const { return menu_; }
    int hoveredRow() const { return hovered_; }
    // Whether the full-nickname bubble was drawn by the last paint.
    bool bubbleShown() const { return bubbleShown_; }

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
    bool roomMode() const;
    void paintUsers();
    void paintRoom();
    void paintMember(int slot);
    void paintBubble();
    int rowAt(Point p) const;
    ListButton* buttonAt(Point p);
    void requestProfile();
    void forwardToLobby(int command);

    UserListStore& users_;
    SessionState& session_;
    MessageSink& sink_;
    const TickClock& clock_;
    Font* font_ = nullptr;
    ListText text_{nullptr};
    Sprites sprites_;
    CPage page_;
    ListScrollBar bar_;
    ListButton headers_[3];
    ListButton join_;
    ListButton* pressedButton_ = nullptr;
    CPopupMenu menu_;
    int hovered_ = -1;
    int bubbleSlot_ = -1;
    uint32_t bubbleSince_ = 0;
    bool bubbleShown_ = false;
};

}  // namespace zembla
