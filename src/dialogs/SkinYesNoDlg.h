// SkinYesNoDlg: a skinned question with a yes (OK) and a no (Cancel) picture
// button. Enter answers yes; Escape and the close request answer no. The
// background picture carries the question's words.
#pragma once

#include <string_view>

#include "dialogs/SkinModal.h"

namespace zembla {

class SkinYesNoDlg : public SkinModal {
  public:
    struct Look {
        std::string_view background, yesImage, noImage;
        int plainWidth, plainHeight;  // without the background
        Point yesAt, noAt;
    };

    SkinYesNoDlg(Font& font, const Look& look) : SkinModal(font), look_(look) {}
    ~SkinYesNoDlg() override { destroy(); }

    bool open(WindowManager& windows, const Rect& over);

    bool onKeyDown(const KeyEvent& e) override;
    void onCommand(int id, int notifyCode, Window* from) override;

  private:
    Look look_;
    CMyButton yes_, no_;
};

}  // namespace zembla
