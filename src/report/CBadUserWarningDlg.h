// CBadUserWarningDlg: the warning before a report is sent, over
// ".\image\BadUserWarning.bmp" (which carries its text): yes (OK) or no
// (Cancel; also Escape and the close request).
#pragma once

#include "dialogs/SkinYesNoDlg.h"

namespace zembla {

class CBadUserWarningDlg : public SkinYesNoDlg {
  public:
    static constexpr Look kLook = {".\\image\\BadUserWarning.bmp",
                                   "image\\Btn_yes.bmp",
                                   "image\\btn_no.bmp",
                                   290,
                                   155,
                                   {49, 116},
                                   {155, 116}};

    explicit CBadUserWarningDlg(Font& font) : SkinYesNoDlg(font, kLook) {}
};

}  // namespace zembla
