// CNoticeDlg: the modal server notice. Its size follows the text
// (NoticeLayout); ".\image\NoticeDlg.BMP" is stretched over it and
// ".\image\NoticeDlgTitle.bmp" over its top 30 pixels. The first line is the
// title, drawn in red inside a yellow outline; the other lines follow in
// black, 16 pixels apart. It is dragged by its ground; OK, Enter or Escape
// closes it.
#pragma once

#include <string_view>

#include "controls/CMyButton.h"
#include "controls/SkinDialog.h"
#include "gfx/CPage.h"
#include "notices/NoticeLayout.h"
#include "platform/EventLoop.h"

namespace zembla {

class Font;
class WindowManager;

class CNoticeDlg : public SkinDialog {
  public:
    enum ControlId : int { kIdOk = 1 };
    static constexpr std::string_view kGround = ".\\image\\NoticeDlg.BMP";
    static constexpr std::string_view kTitleStrip = ".\\image\\NoticeDlgTitle.bmp";
    static constexpr std::string_view kOkImage = "image\\Noticebtn.BMP";
    static constexpr int kTitleHeight = 30;

    CNoticeDlg(Font& font, std::string_view text, const Rect& page);
    ~CNoticeDlg() override;

    bool open(WindowManager& windows, const Rect& over);
    int DoModal(WindowManager& windows, const Rect& over);
    bool ended() const { return state_.ended; }
    const NoticeLayout& layout() const { return layout_; }

    void onPaint(PaintContext& ctx) override;
    bool onKeyDown(const KeyEvent& e) override;
    void onCommand(int id, int notifyCode, Window* from) override;
    void onClose() override { EventLoop::endModal(state_, kIdOk); }

  private:
    void drawStretched(PaintContext& ctx, const CPage& picture, int height);

    Font& font_;
    NoticeLayout layout_;
    CPage ground_, title_;
    CMyButton ok_;
    ModalState state_;
};

}  // namespace zembla
