// CRecvInviteDlg: the modal received-invitation dialog. Over
// ".\image\RecvInviteBack.bmp" it shows the room (number, title, waiting or
// playing, private and super-room icons, the options line), the inviter
// (character, nickname, grade, record) and the invitation text, with Accept
// (OK) and Refuse (Cancel). It opens with "Sound\40.wav".
#pragma once

#include <string>
#include <string_view>

#include "controls/CEditBox.h"
#include "controls/CMyButton.h"
#include "controls/SkinDialog.h"
#include "gfx/CPage.h"
#include "invite/InviteHandlers.h"
#include "platform/EventLoop.h"

namespace zembla {

class Font;
class WindowManager;
class SessionState;

class CRecvInviteDlg : public SkinDialog {
  public:
    enum ControlId : int { kIdAccept = 1, kIdRefuse = 2, kIdText = 1039 };
    static constexpr std::string_view kBackground = ".\\image\\RecvInviteBack.bmp";
    static constexpr std::string_view kAcceptImage = "image\\btn_accept.bmp";
    static constexpr std::string_view kRefuseImage = "image\\btn_refuse.bmp";
    static constexpr std::string_view kPlaying = ".\\image\\InvitePlay.bmp";
    static constexpr std::string_view kWaiting = ".\\image\\InviteWait.bmp";
    static constexpr std::string_view kNotPrivate = ".\\image\\Icon_Sec_Disabled.bmp";
    static constexpr std::string_view kNotSuper = ".\\image\\Icon_SM_Disabled.bmp";
    static constexpr std::string_view kOpenSound = "Sound\\40.wav";
    static constexpr int kWidth = 370, kHeight = 345;

    CRecvInviteDlg(Font& font, const SessionState& session, InvitationCard card);
    ~CRecvInviteDlg() override;

    bool open(WindowManager& windows, const Rect& over);
    // open, then the nested modal loop: kIdAccept, kIdRefuse or EventLoop::kQuitCode.
    int DoModal(WindowManager& windows, const Rect& over);
    bool ended() const { return state_.ended; }
    int result() const { return state_.code; }

    // "3분:8장:노템:일반" for the options of the card.
    static std::string optionsLine(const InvitationCard& card);

    void onPaint(PaintContext& ctx) override;
    bool onKeyDown(const KeyEvent& e) override;
    void onCommand(int id, int notifyCode, Window* from) override;
    void onClose() override { end(kIdRefuse); }

  private:
    void end(int code) { EventLoop::endModal(state_, code); }
    void drawPicture(PaintContext& ctx, const CPage& picture, int x, int y);
    void drawText(PaintContext& ctx, int x, int y, std::string_view text);
    void drawCentred(PaintContext& ctx, const Rect& box, std::string_view text);

    Font& font_;
    const SessionState& session_;
    InvitationCard card_;
    CPage roomState_, notPrivate_, notSuper_;
    CEditBox text_;
    CMyButton accept_, refuse_;
    ModalState state_;
};

}  // namespace zembla
