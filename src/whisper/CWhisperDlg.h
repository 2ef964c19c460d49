// CWhisperDlg: the program's one whisper window, modeless, opened from the
// user lists' "귓말하기". Over ".\image\whisperback.bmp" it holds the
// nickname edit (at most 16 bytes), the message edit (at most 256 bytes),
// Send and Close. Send (or Enter) runs WhisperSend and, unless it was
// refused before the flood guard, empties and focuses the message edit; the
// window stays open. Close or Escape destroys it. Opening it again for
// another user replaces it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "controls/CEditBox.h"
#include "controls/CMyButton.h"
#include "controls/SkinDialog.h"
#include "whisper/WhisperSend.h"
#include "whisper/WhisperWindow.h"

namespace zembla {

class Font;
class WindowManager;

class CWhisperDlg : public SkinDialog, public WhisperWindow {
  public:
    enum ControlId : int { kIdSend = 1, kIdClose = 2, kIdMessage = 1042, kIdNickname = 1043 };
    static constexpr std::string_view kBackground = ".\\image\\whisperback.bmp";
    static constexpr std::string_view kSendImage = "image\\obtn_send.bmp";
    static constexpr std::string_view kCloseImage = "image\\obtn_cancel.bmp";
    static constexpr size_t kNicknameMax = 16, kMessageMax = 256;  // CP949 bytes
    static constexpr int kWidth = 290, kHeight = 140;

    CWhisperDlg(WindowManager& windows, Font& font, WhisperSend& send, const SessionState& session);
    ~CWhisperDlg() override;

    // Where the window is centred (the main window's rectangle).
    void setPlacement(std::function<Rect()> over) { over_ = std::move(over); }
    // The message box of a missing nickname and the message dialog of the
    // flood guard's ban (the message dialog by default).
    void setMessageSink(std::function<void(std::string_view)> fn) { showMessage_ = std::move(fn); }

    // WhisperWindow
    void openWhisper(std::string_view nickname) override;
    bool isOpen() const { return exists(); }
    const std::string& nickname() const { return nicknameEdit_.text(); }

    bool onKeyDown(const KeyEvent& e) override;
    void onCommand(int id, int notifyCode, Window* from) override;
    void onClose() override { closeLater(); }
    intptr_t onMessage(const WindowMessage& m) override;

  private:
    bool build(std::string_view nickname);
    void sendTyped();
    void tell(std::string_view text);
    // The control that asked is still on the stack: the window goes once its handler has returned.
    void closeLater() { postMessage(kMsgCloseSelf); }
    static constexpr uint32_t kMsgCloseSelf = kUserMessage + 245;

    WindowManager& windows_;
    Font& font_;
    WhisperSend& send_;
    const SessionState& session_;
    std::function<Rect()> over_;
    std::function<void(std::string_view)> showMessage_;
    CEditBox nicknameEdit_, messageEdit_;
    CMyButton sendButton_, close_;
};

}  // namespace zembla
