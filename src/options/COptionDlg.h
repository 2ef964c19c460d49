// COptionDlg: the modal options dialog of the lobby and the game room. Over
// ".\image\optionback.bmp" it holds the effects and music switches, the
// window and full-screen choice, the refusals of invitations and whispers,
// and in a game room the mute list of the other players (a click on a row
// flips its mute). OK hands the values to OptionsForm; Cancel and Escape
// change nothing.
#pragma once

#include <string_view>
#include <vector>

#include "controls/CBmpCheckButton.h"
#include "controls/CListControl.h"
#include "controls/CMyButton.h"
#include "controls/SkinDialog.h"
#include "gfx/CPage.h"
#include "options/OptionsForm.h"
#include "platform/EventLoop.h"

namespace zembla {

class Font;
class WindowManager;

class COptionDlg : public SkinDialog {
  public:
    enum ControlId : int {
        kIdOk = 1,
        kIdCancel = 2,
        kIdEffectsOff = 1014,
        kIdMusicOff = 1015,
        kIdRefuseInvitations = 1016,
        kIdRefuseWhispers = 1017,
        kIdMuteList = 1020,
        kIdWindowMode = 1025,
        kIdFullScreen = 1026,
    };
    static constexpr std::string_view kBackground = ".\\image\\optionback.bmp";
    static constexpr std::string_view kCheckImage = ".\\image\\btn_check2.bmp";
    static constexpr std::string_view kRadioImage = ".\\image\\btn_radio.bmp";
    static constexpr std::string_view kMuteIcons = ".\\image\\MuteIcons.bmp";  // 15 x 15: heard, muted
    static constexpr std::string_view kOkImage = "image\\obtn_ok.bmp";
    static constexpr std::string_view kCancelImage = "image\\obtn_cancel.bmp";
    static constexpr int kWidth = 361, kHeight = 429;

    COptionDlg(Font& font, OptionsForm& form);
    ~COptionDlg() override;

    bool open(WindowManager& windows, const Rect& over);
    // open, then the nested modal loop: kIdOk, kIdCancel or EventLoop::kQuitCode.
    int DoModal(WindowManager& windows, const Rect& over);
    bool ended() const { return state_.ended; }
    int result() const { return state_.code; }

    // What the controls show now.
    OptionValues values() const;
    const std::vector<MuteRow>& muteRows() const { return rows_; }

    bool onKeyDown(const KeyEvent& e) override;
    void onCommand(int id, int notifyCode, Window* from) override;
    void onClose() override;

  private:
    bool build();
    bool buildMuteList();
    void ok();
    void end(int code);

    Font& font_;
    OptionsForm& form_;
    CBmpCheckButton effectsOff_, musicOff_, refuseInvitations_, refuseWhispers_;
    CBmpRadioBtn windowMode_, fullScreen_;
    CListControl muteList_;
    CPage muteIcons_;
    CMyButton ok_, cancel_;
    std::vector<MuteRow> rows_;
    ModalState state_;
};

}  // namespace zembla
