// The modeless status window: loading, waiting for a server answer, closing.
//
// Kinds: 0 the main window's status, 1 the lobby's join wait, 2 closing,
// 3 without any cancel. Styles: 0 plain (".\Image\msgdlg_back.bmp", the
// standard Cancel and the text), 1 young user (".\Image\MsgDlg_Teen_0.bmp" or
// "_1", with an image close button), 3 loading (".\Image\MsgDlg_Loading.bmp"
// with a progress bar and an image close button). For styles 1 and 3 the
// buttons and the text start hidden.
//
// Timer 334 fires once: after 25 s for kinds 0 and 1, 15 s for kind 2. Until
// then Cancel stays disabled. Kind 2's timer quits the program; kind 3 never
// offers a cancel.
//
// Without its picture the window keeps its plain size, unshaped, and draws a
// plain frame with the text shown, whatever the style.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "controls/CMyButton.h"
#include "controls/CStaticText.h"
#include "controls/PushButton.h"
#include "controls/SkinDialog.h"
#include "gfx/CPage.h"

namespace zembla {

class Font;

class CMsgDlg : public SkinDialog {
  public:
    enum Kind : int { kMainStatus = 0, kJoinWait = 1, kClosing = 2, kNoCancel = 3 };
    enum Style : int { kPlain = 0, kYoung = 1, kLoading = 3 };
    enum ControlId : int { kIdCancel = 2, kIdText = 1031, kIdImageClose = 1070 };
    static constexpr uint32_t kTimerId = 334;
    static constexpr uint32_t kWaitMs = 25000;
    static constexpr uint32_t kClosingWaitMs = 15000;
    static constexpr int kPlainWidth = 300, kPlainHeight = 120;
    static constexpr int kBarX = 14, kBarY = 169;

    // What the owners do when the window is cancelled or times out.
    struct Actions {
        std::function<void()> clearRequestPending;  // the main window's request in progress
        std::function<void()> clearRoomRequest;     // the lobby's room request in progress
        std::function<void()> setQuitFlag;          // the main window's quit flag
        std::function<void()> quitMain;             // the main window's quit
    };

    explicit CMsgDlg(Font& font);
    ~CMsgDlg() override;

    void setActions(Actions actions) { actions_ = std::move(actions); }

    // Closes a window already shown, then creates and shows this one over
    // `parent` (a top-level window), centred on it. False when it cannot be created.
    bool ShowStatus(Window& parent, int kind, std::string_view text, int style);
    // The program's close (the OK path): timers stopped, request cleared, window gone.
    void closeStatus();

    // Style 3's bar, 0-100 (clamped).
    void setProgress(int percent);
    int progress() const { return progress_; }
    int kind() const { return kind_; }
    int style() const { return style_; }
    CMyButton& imageClose() { return imageClose_; }
    PushButton& cancel() { return cancel_; }
    CStaticText& text() { return text_; }
    // Width in pixels of the bar drawn for the current progress.
    int barWidth() const;

    void onPaint(PaintContext& ctx) override;
    void onTimer(uint32_t id) override;
    void onCommand(int id, int notifyCode, Window* from) override;
    intptr_t onMessage(const WindowMessage& m) override;

  private:
    static constexpr uint32_t kMsgDestroySelf = kUserMessage + 334;

    bool loadPicture();
    void layOut(bool pictureShown);
    void startTimer();
    void cancelled();
    void run(const std::function<void()>& action) const {
        if (action) action();
    }

    Font& font_;
    Actions actions_;
    CStaticText text_;
    PushButton cancel_;
    CMyButton imageClose_;
    CPage bar_;
    int kind_ = kMainStatus;
    int style_ = kPlain;
    int progress_ = 0;
};

}  // namespace zembla
