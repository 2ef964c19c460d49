// The modal message dialog that carries the client's notices and refusals:
// the background ".\image\Notice_big.bmp" (the window takes its size and
// outline), the text in a read-only multi-line edit and an OK button. It
// returns when OK, Enter, Escape or the close request ends it.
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

class CMessageDlg : public SkinDialog {
  public:
    enum ControlId : int { kIdText = 1046, kIdOk = 1 };
    static constexpr std::string_view kBackground = ".\\image\\Notice_big.bmp";
    static constexpr std::string_view kOkImage = "image\\obtn_ok.bmp";
    // The size used when the background is missing (a plain frame is drawn).
    static constexpr int kPlainWidth = 348, kPlainHeight = 215;

    explicit CMessageDlg(Font& font);
    ~CMessageDlg() override;

    // Shows the text centred on the desktop in a nested modal loop; returns
    // kIdOk, or EventLoop::kQuitCode when the program quits under it.
    int ShowMessage(WindowManager& windows, std::string_view text);

    bool onKeyDown(const KeyEvent& e) override;
    void onCommand(int id, int notifyCode, Window* from) override;
    void onClose() override;

  private:
    void build(std::string_view text);

    Font& font_;
    CEditBox text_;
    CMyButton ok_;
    ModalState state_;
};

// Opens the message dialog in the font "굴림" 12 when none is given; false
// when no font can be found (nothing is shown).
bool ShowMessage(WindowManager& windows, std::string_view text, Font* font = nullptr);

}  // namespace zembla
