// CBanishVoteDlg: the modal banish-vote proposal over ".\image\banishvote.bmp":
// the players of the other seats in a drop-down list (none chosen), the
// reason (one of three or typed, at most 40 bytes), "추방 투표 요청" and
// Cancel. OK refuses as BanishProposal says; a confirmed proposal sends
// MSG_BANISH_VOTE and closes, a declined confirmation leaves it open.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "app/MessageSend.h"
#include "controls/CComboBox.h"
#include "dialogs/SkinModal.h"
#include "model/banish/BanishProposal.h"

namespace zembla {

class SessionState;

class CBanishVoteDlg : public SkinModal {
  public:
    enum ControlId : int { kIdTarget = 1015, kIdReason = 1016 };
    static constexpr std::string_view kBackground = ".\\image\\banishvote.bmp";
    static constexpr std::string_view kOkImage = "image\\btn_banishvote.bmp";
    static constexpr std::string_view kCancelImage = "image\\obtn_cancel.bmp";
    static constexpr int kPlainWidth = 270, kPlainHeight = 250;  // without the background

    struct Services {
        SessionState& session;
        MessageSink& sink;
        const GameRoom& room;
        // The refusals (the message dialog by default).
        std::function<void(std::string_view)> showMessage;
        // The confirmation for the target's display nickname: true for yes
        // (the confirmation dialog by default).
        std::function<bool(std::string_view nickname)> confirm;
    };

    CBanishVoteDlg(Font& font, Services services)
        : SkinModal(font), services_(std::move(services)), reason_(true) {}
    ~CBanishVoteDlg() override { destroy(); }

    bool open(WindowManager& windows, const Rect& over);

    bool onKeyDown(const KeyEvent& e) override;
    void onCommand(int id, int notifyCode, Window* from) override;

  private:
    void ok();
    void tell(std::string_view text);
    bool confirm(std::string_view nickname);

    Services services_;
    std::vector<BanishTarget> targets_;
    CComboBox target_, reason_;
    CMyButton ok_, cancel_;
};

}  // namespace zembla
