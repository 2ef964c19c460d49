// CInviteUserListView: one of the invitation window's two user lists, drawn
// from the shared sprites: a tick box, the nickname, the grade and the record
// of each user, a page of rows at a time (the wheel scrolls). A press on a
// row flips the user's tick in both lists and tells the window (command
// 3369). CInviteAllUserListView is the same view over all users.
#pragma once

#include "model/lobby/InviteLists.h"
#include "platform/Window.h"

namespace zembla {

class Font;
class SessionState;
class xSprite;

class CInviteUserListView : public Window {
  public:
    static constexpr int kTicksChanged = 3369;
    // The rows start below the ground's header, which is taller on the all-users ground.
    static constexpr int kRowHeight = 19, kRowTop = 24, kAllRowTop = 28;
    int rowTop() const { return which_ == InviteLists::Which::All ? kAllRowTop : kRowTop; }

    struct Sprites {
        const xSprite* back = nullptr;     // frame 0: the list's ground
        const xSprite* buttons = nullptr;  // frames 9 and 10: unticked and ticked boxes
    };

    CInviteUserListView(InviteLists& lists, const SessionState& session, InviteLists::Which which)
        : lists_(lists), session_(session), which_(which) {}
    ~CInviteUserListView() override { destroy(); }

    bool create(Window& parent, const Rect& rect, int id, Font* font, Sprites sprites);
    InviteLists::Which which() const { return which_; }
    // The row a point of the view is on, or -1.
    int rowAt(Point local) const;

    void onPaint(PaintContext& ctx) override;
    void onMouseDown(const MouseEvent& e) override;
    void onMouseWheel(const MouseEvent& e) override;

  private:
    InviteLists& lists_;
    const SessionState& session_;
    InviteLists::Which which_;
    Font* font_ = nullptr;
    Sprites sprites_;
};

class CInviteAllUserListView final : public CInviteUserListView {
  public:
    CInviteAllUserListView(InviteLists& lists, const SessionState& session)
        : CInviteUserListView(lists, session, InviteLists::Which::All) {}
};

}  // namespace zembla
