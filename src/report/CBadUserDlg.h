// CBadUserDlg: the modal bad-user report dialog over ".\image\BadUserBack.bmp":
// my nickname, the candidates in a drop-down list (a prompt entry first), the
// reason (at most 60 bytes), the box that tells other users, "신 고" and
// Cancel. OK refuses a missing choice, a short reason and a user without an
// id (the dialog stays open); otherwise the warning dialog decides: yes ends
// with OK, no with Cancel.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "controls/CBmpCheckButton.h"
#include "controls/CComboBox.h"
#include "dialogs/SkinModal.h"
#include "model/report/BadUserReport.h"

namespace zembla {

class CBadUserDlg : public SkinModal {
  public:
    enum ControlId : int { kIdReason = 1052, kIdNotify = 1053, kIdMyNickname = 1054, kIdCandidates = 1075 };
    static constexpr std::string_view kBackground = ".\\image\\BadUserBack.bmp";
    static constexpr std::string_view kOkImage = "image\\Btn_112.bmp";
    static constexpr std::string_view kCancelImage = "image\\obtn_cancel.bmp";
    static constexpr std::string_view kCheckImage = "image\\btn_check2.bmp";
    static constexpr std::string_view kPrompt = "신고대상 닉네임 선택";
    static constexpr std::string_view kNotifyLabel = "신고사실을 다른사용자에게 알림";
    static constexpr int kPlainWidth = 360, kPlainHeight = 340;  // without the background

    struct Services {
        // The refusals of OK (the message dialog by default).
        std::function<void(std::string_view)> showMessage;
        // The warning's answer: true for yes (the warning dialog by default).
        std::function<bool()> confirm;
    };

    CBadUserDlg(Font& font, Services services = {}) : SkinModal(font), services_(std::move(services)) {}
    ~CBadUserDlg() override { destroy(); }

    bool open(WindowManager& windows, const Rect& over, std::string_view myNickname,
              std::vector<ReportableUser> candidates);
    // What OK chose.
    const BadUserChoice& choice() const { return choice_; }

    bool onKeyDown(const KeyEvent& e) override;
    void onCommand(int id, int notifyCode, Window* from) override;

  private:
    void ok();
    void refuse(std::string_view text);
    bool confirm();

    Services services_;
    std::vector<ReportableUser> candidates_;
    BadUserChoice choice_;
    CEditBox myNickname_, reason_;
    CComboBox combo_;
    CBmpCheckButton notify_;
    CMyButton ok_, cancel_;
};

}  // namespace zembla
