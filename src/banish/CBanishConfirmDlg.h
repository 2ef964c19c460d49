// CBanishConfirmDlg: "really propose?" over ".\image\banishvoteok.bmp", the
// target's display nickname written centred in its box, yes (OK) and no
// (Cancel). It is the one moderation dialog that does not move.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "dialogs/SkinYesNoDlg.h"

namespace zembla {

class CBanishConfirmDlg : public SkinYesNoDlg {
  public:
    static constexpr Look kLook = {".\\image\\banishvoteok.bmp",
                                   "image\\btn_yes.bmp",
                                   "image\\btn_no.bmp",
                                   270,
                                   145,
                                   {33, 108},
                                   {139, 108}};
    static constexpr Rect kNameBox = {70, 56, 240, 160};

    CBanishConfirmDlg(Font& font, std::string_view nickname);
    ~CBanishConfirmDlg() override;

    bool open(WindowManager& windows, const Rect& over);
    void onPaint(PaintContext& ctx) override;

  private:
    std::string nickname_;
    std::unique_ptr<Font> nameFont_;  // "굴림" 11
};

}  // namespace zembla
