/*
 * Runs the single whisper window on top of SkinDialog. openWhisper tears down any earlier window,
 * then creates and centres a fresh one and builds its two edits and two buttons. Sending goes
 * through WhisperSend, and its result decides whether a message is shown, nothing happens, or the
 * message edit is cleared for the next line. Close, Escape and the close box all post
 * kMsgCloseSelf, so the window is destroyed from onMessage after the handler that asked has
 * returned.
 */
#include "whisper/CWhisperDlg.h"

#include "controls/SkinClickSound.h"
#include "dialogs/CMessageDlg.h"
#include "platform/InputEvents.h"
#include "platform/WindowManager.h"

namespace zembla {

namespace {
constexpr int kButtonWidth = 80, kButtonHeight = 28;
constexpr uint16_t kEditGround = 0x739C;  // 0xE0E0E0
}  // namespace

CWhisperDlg::CWhisperDlg(WindowManager& windows, Font& font, WhisperSend& send, const SessionState& session)
    : windows_(windows), font_(font), send_(send), session_(session) {}

CWhisperDlg::~CWhisperDlg() {
    destroy();
}

void CWhisperDlg::openWhisper(std::string_view nickname) {
    const std::string target(nickname);  // may point into the window being replaced
    destroy();
    // If the window cannot be created, nothing is built and the dialog stays closed.
    if (!create(windows_.desktop(), Rect::ofSize(0, 0, kWidth, kHeight))) return;
    setBackground(kBackground);
    // Centred on the placement callback's rectangle when one was given, otherwise on the desktop.
    centreOn(over_ ? over_() : windows_.desktop().rect());
    build(target);
}

bool CWhisperDlg::build(std::string_view nickname) {
    bool ok = true;
    CEditBox::Colours colours;
    colours.background = kEditGround;
    auto edit = [&](CEditBox& e, int id, const Rect& r, size_t max) {
        e.setFont(&font_);
        e.setColours(colours);
        e.setMaxBytes(max);
        // create runs before the && so every control is still created after an earlier failure; ok
        // ends false if any one of them failed.
        ok = e.create(*this, r, true, id) && ok;
    };
    edit(nicknameEdit_, kIdNickname, Rect::ofSize(25, 43, 100, 18), kNicknameMax);
    edit(messageEdit_, kIdMessage, Rect::ofSize(23, 75, 240, 18), kMessageMax);
    auto button = [&](CMyButton& b, int id, int x, std::string_view image, std::string_view label) {
        ok = b.create(*this, Rect::ofSize(x, 100, kButtonWidth, kButtonHeight), true, id) && ok;
        // A button whose skin image cannot be set shows its label as text instead.
        if (!b.setImage(image, 4, SkinClickSound::kDefault)) b.setFallbackText(label, &font_);
    };
    button(sendButton_, kIdSend, 46, kSendImage, "보내기");
    button(close_, kIdClose, 152, kCloseImage, "닫기");
    nicknameEdit_.setText(session_.displayName(nickname));
    messageEdit_.setText("");  // the edits outlive the window they were in
    (nickname.empty() ? nicknameEdit_ : messageEdit_).setFocus();
    return ok;
}

// Uses the sink from setMessageSink when one is set, otherwise the shared message dialog.
void CWhisperDlg::tell(std::string_view text) {
    if (showMessage_)
        showMessage_(text);
    else
        ShowMessage(windows_, text, &font_);
}

void CWhisperDlg::sendTyped() {
    using R = WhisperSend::Result;
    const std::string nickname = nicknameEdit_.text();
    const std::string message = messageEdit_.text();
    switch (send_.send(nickname, message)) {
        case R::NoNickname:
            tell(WhisperSend::kNoNickname);
            return;
        case R::NoMessage:
            return;
        case R::Blocked:
            tell(WhisperSend::kBanned);
            return;
        case R::Refused:
        case R::Sent:
        case R::NotHere:
            break;
    }
    // Only Refused, Sent and NotHere get this far; the edits are reset only while the window still
    // exists.
    if (!exists()) return;
    messageEdit_.setText("");
    messageEdit_.setFocus();
}

bool CWhisperDlg::onKeyDown(const KeyEvent& e) {
    if (e.key == kKeyReturn) {
        SkinClickSound::play();
        sendTyped();
        return true;
    }
    if (e.key == kKeyEscape) {
        closeLater();
        return true;
    }
    return false;
}

void CWhisperDlg::onCommand(int id, int notifyCode, Window*) {
    if (id == kIdSend && notifyCode == CMyButton::kNotifyClicked) {
        sendTyped();
    } else if (id == kIdClose && notifyCode == CMyButton::kNotifyClicked) {
        closeLater();
    } else if ((id == kIdMessage || id == kIdNickname) && notifyCode == CEditBox::kNotifyEnter) {
        // Enter in either edit takes the same path as the Return key, click sound included.
        onKeyDown(KeyEvent{kKeyReturn});
    } else if ((id == kIdMessage || id == kIdNickname) && notifyCode == CEditBox::kNotifyEscape) {
        closeLater();
    }
}

intptr_t CWhisperDlg::onMessage(const WindowMessage& m) {
    if (m.id == kMsgCloseSelf) destroy();
    return 0;
}

}  // namespace zembla
