// CRoomPassDlg: the modal password dialog of a secret room's join. Over
// ".\image\roompassback.bmp" it holds the password edit (focused, at most
// four bytes, shown in the clear), the join button (OK) and Cancel. OK or
// Enter keeps the typed text, empty or not; Cancel, Escape or closing keep
// nothing.
#pragma once

#include <string>
#include <string_view>

#include "controls/CEditBox.h"
#include "controls/CMyButton.h"
#include "controls/SkinDialog.h"
#include "platform/EventLoop.h"

namespace zembla {

class Font;
class WindowManager;

class CRoomPassDlg : public SkinDialog {
  public:
    enum ControlId : int { kIdOk = 1, kIdCancel = 2, kIdPassword = 1001 };
    static constexpr std::string_view kBackground = ".\\image\\roompassback.bmp";
    static constexpr std::string_view kJoinImage = "image\\obtn_join.bmp";
    static constexpr std::string_view kCancelImage = "image\\obtn_cancel.bmp";
    static constexpr size_t kPasswordMax = 4;                    // CP949 bytes
    static constexpr int kPlainWidth = 282, kPlainHeight = 170;  // without the background

    explicit CRoomPassDlg(Font& font);
    ~CRoomPassDlg() override;

    // Creates the dialog centred on `over`; false when the window cannot be made.
    bool open(WindowManager& windows, const Rect& over);
    // open, then the nested modal loop: kIdOk, kIdCancel or EventLoop::kQuitCode.
    int DoModal(WindowManager& windows, const Rect& over);
    bool ended() const { return state_.ended; }
    int result() const { return state_.code; }
    // The typed password (UTF-8), kept by OK.
    const std::string& password() const { return password_; }

    bool onKeyDown(const KeyEvent& e) override;
    void onCommand(int id, int notifyCode, Window* from) override;
    void onClose() override;

  private:
    void end(int code);

    Font& font_;
    CEditBox edit_;
    CMyButton ok_, cancel_;
    std::string password_;
    ModalState state_;
};

}  // namespace zembla
