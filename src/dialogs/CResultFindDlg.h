// CResultFindDlg: the small modal dialog that tells where a searched user
// is (the lobby's and the channel screen's find): the caller's text in a
// read-only box over ".\image\ResultFindId.bmp" and an OK button. OK, Enter,
// Escape or the close request end it.
#pragma once

#include <string_view>

#include "dialogs/SkinModal.h"

namespace zembla {

class CResultFindDlg : public SkinModal {
  public:
    static constexpr int kIdText = 1045;
    static constexpr std::string_view kBackground = ".\\image\\ResultFindId.bmp";
    static constexpr std::string_view kOkImage = "image\\obtn_ok.bmp";
    static constexpr int kPlainWidth = 285, kPlainHeight = 145;  // without the background

    explicit CResultFindDlg(Font& font) : SkinModal(font) {}
    ~CResultFindDlg() override { destroy(); }

    // Creates the dialog centred on `over`; false when the window cannot be made.
    bool open(WindowManager& windows, const Rect& over, std::string_view text);
    const CEditBox& textBox() const { return text_; }

    bool onKeyDown(const KeyEvent& e) override;
    void onCommand(int id, int notifyCode, Window* from) override;
    void onClose() override { end(kIdOk); }

  private:
    CEditBox text_;
    CMyButton ok_;
};

// Shows the find result centred on the desktop; returns when it is closed.
void ShowFindResult(WindowManager& windows, std::string_view text, Font& font);

// Where the lobby's find tells its result.
class FindResultView {
  public:
    virtual void showFindResult(std::string_view text) = 0;

  protected:
    ~FindResultView() = default;
};

}  // namespace zembla
