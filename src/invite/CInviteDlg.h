// CInviteDlg: the room's invitation window, modeless, made with the room
// screen and hidden until its invitation button shows it. Over
// ".\image\inviteback.bmp": the tabs "대기실" (the waiting users, the
// summary of the ticked users and the invitation text of at most 40
// characters) and "전체" (all users), "게임초대" and Cancel. Both lists stay
// filled while the window is hidden: the lobby's user handlers keep them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "controls/CEditBox.h"
#include "controls/CMyButton.h"
#include "controls/SkinDialog.h"
#include "invite/CInviteUserListView.h"
#include "invite/InviteSend.h"
#include "invite/RoomInvitation.h"

namespace zembla {

class Font;
class SharedSprites;
class WindowManager;

class CInviteDlg : public SkinDialog, public RoomInvitation {
  public:
    enum ControlId : int {
        kIdText = 1027,
        kIdInvite = 1036,
        kIdClose = 1057,
        kIdWaitingTab = 1064,
        kIdAllTab = 1065,
        kIdWaitingList = 2000,
        kIdAllList = 2001,
    };
    static constexpr std::string_view kBackground = ".\\image\\inviteback.bmp";
    static constexpr std::string_view kWaitingTabImage = ".\\image\\Btn_WaitUser.bmp";
    static constexpr std::string_view kAllTabImage = ".\\image\\Btn_AllUser.bmp";
    static constexpr std::string_view kInviteImage = ".\\image\\iBtn_invitei.bmp";
    static constexpr std::string_view kCancelImage = ".\\image\\oBtn_cancel.bmp";
    static constexpr int kWidth = 405, kHeight = 310;
    // The edit counts in code-page bytes, as every edit of the client does:
    // 40 letters or digits, 20 Hangul syllables.
    static constexpr size_t kTextMaxBytes = 40;

    struct Hooks {
        // The room screen takes the keyboard focus back.
        std::function<void()> focusRoom;
        // The refusals (the message dialog by default).
        std::function<void(std::string_view)> showMessage;
    };

    CInviteDlg(Font& font, InviteSend& send, InviteLists& lists, const SessionState& session);
    ~CInviteDlg() override;

    // Made hidden over the main window.
    bool create(WindowManager& windows, SharedSprites* sprites, const Rect& over);
    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    // RoomInvitation
    void toggleInvitation() override;
    void showInvitation();
    void hideInvitation();

    InviteLists::Which tab() const { return tab_; }
    void selectTab(InviteLists::Which tab);
    // The ticked users' nicknames joined by ", " (the waiting tab's summary).
    const std::string& summary() const { return summary_; }
    // The lists were filled again: they are redrawn.
    void listsReloaded();
    // A tick changed (in a list or through the lobby's users).
    void ticksChanged();

    void onPaint(PaintContext& ctx) override;
    bool onKeyDown(const KeyEvent& e) override;
    void onCommand(int id, int notifyCode, Window* from) override;
    void onClose() override { cancel(); }

  private:
    bool build(SharedSprites* sprites);
    void invite();
    void cancel();
    void tell(std::string_view text);

    Font& font_;
    InviteSend& send_;
    InviteLists& lists_;
    const SessionState& session_;
    Hooks hooks_;
    CInviteUserListView waiting_;
    CInviteAllUserListView all_;
    CEditBox text_;
    CMyButton waitingTab_, allTab_, invite_, cancel_;
    InviteLists::Which tab_ = InviteLists::Which::Waiting;
    std::string summary_;
};

}  // namespace zembla
