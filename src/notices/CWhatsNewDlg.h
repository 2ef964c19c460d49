// CWhatsNewDlg: the modal what's-new dialog. Over ".\image\WhatsNewBack.bmp"
// the server's text shows in a read-only pane from its first line, with OK
// and the box "오늘 하루 동안 이 창 열지 않기": OK stores today in the day
// mark when the box is ticked, otherwise clears it. The text is shown as it
// stands; nothing in it is read as markup.
#pragma once

#include <string>
#include <string_view>

#include "controls/CBmpCheckButton.h"
#include "controls/CMyButton.h"
#include "controls/CRichEdit.h"
#include "controls/SkinDialog.h"
#include "notices/DayMark.h"
#include "platform/EventLoop.h"

namespace zembla {

class Font;
class WindowManager;

class CWhatsNewDlg : public SkinDialog {
  public:
    enum ControlId : int { kIdOk = 1, kIdText = 1063, kIdNotToday = 1062 };
    static constexpr std::string_view kBackground = ".\\image\\WhatsNewBack.bmp";
    static constexpr std::string_view kOkImage = ".\\image\\obtn_ok.bmp";
    static constexpr std::string_view kCheckImage = ".\\image\\Btn_Check2.bmp";
    static constexpr int kWidth = 322, kHeight = 245;

    CWhatsNewDlg(Font& font, DayMark& mark);
    ~CWhatsNewDlg() override;

    // Shows the text unless the day is marked and the show is not forced;
    // false when it was skipped.
    bool show(WindowManager& windows, const Rect& over, std::string_view text, bool force);
    bool open(WindowManager& windows, const Rect& over, std::string_view text);
    bool ended() const { return state_.ended; }
    CRichEdit& pane() { return pane_; }

    bool onKeyDown(const KeyEvent& e) override;
    void onCommand(int id, int notifyCode, Window* from) override;
    void onClose() override { ok(); }

  private:
    void ok();

    Font& font_;
    DayMark& mark_;
    CRichEdit pane_;
    CBmpCheckButton notToday_;
    CMyButton ok_;
    ModalState state_;
};

}  // namespace zembla
