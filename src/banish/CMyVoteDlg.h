// CMyVoteDlg: the vote on a banish proposal over ".\image\voteback.bmp": the
// target's nickname and the reason in read-only boxes, "추방 찬성" (OK) and
// "추방 반대" (Cancel, also Escape). Each sends MSG_BANISH_VOTE_ANSWER and
// closes. A vote left alone for 15 seconds agrees on the user's behalf and
// says so in the room's chat box.
#pragma once

#include <functional>
#include <string_view>

#include "app/MessageSend.h"
#include "dialogs/SkinModal.h"
#include "model/banish/BanishProposal.h"

namespace zembla {

class SessionState;

class CMyVoteDlg : public SkinModal {
  public:
    enum ControlId : int { kIdReason = 1012, kIdTarget = 1051 };
    static constexpr uint32_t kCountdownTimer = 2132;
    static constexpr std::string_view kBackground = ".\\image\\voteback.bmp";
    static constexpr std::string_view kAgreeImage = "image\\btn_app.bmp";
    static constexpr std::string_view kDisagreeImage = "image\\btn_opp.bmp";
    static constexpr std::string_view kTimeoutNotice =
        "[서버 알림] 추방 투표 시간이 초과되어 찬성으로 선택되었습니다.\n";
    static constexpr int kPlainWidth = 270, kPlainHeight = 250;  // without the background

    struct Services {
        SessionState& session;
        MessageSink& sink;
        // Writes the timeout notice into the room's chat box.
        std::function<void(std::string_view)> notice;
    };

    CMyVoteDlg(Font& font, Services services) : SkinModal(font), services_(std::move(services)) {}
    ~CMyVoteDlg() override { destroy(); }

    bool open(WindowManager& windows, const Rect& over, std::string_view nickname, std::string_view reason);
    int secondsLeft() const { return countdown_.left(); }

    bool onKeyDown(const KeyEvent& e) override;
    void onCommand(int id, int notifyCode, Window* from) override;
    void onTimer(uint32_t id) override;
    void onClose() override { answer(false); }
    void onDestroy() override;

  private:
    void answer(bool agree);

    Services services_;
    VoteCountdown countdown_;
    CEditBox target_, reason_;
    CMyButton agree_, disagree_;
};

}  // namespace zembla
