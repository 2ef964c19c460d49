// CEvent_NoticeDlg: the modal event announcement. Over
// ".\image\Event\PeakTime_Back.bmp" (its magenta cut away; it is not
// dragged): "오늘 하루 안보기" marks today and closes, the close button
// closes, "이벤트 자세히 보기" opens the event page in the user's web
// browser and closes. Unless forced it is skipped on a marked day.
#pragma once

#include <functional>
#include <string_view>

#include "controls/CMyButton.h"
#include "controls/SkinDialog.h"
#include "notices/DayMark.h"
#include "platform/EventLoop.h"

namespace zembla {

class Font;
class WindowManager;

class CEvent_NoticeDlg : public SkinDialog {
  public:
    enum ControlId : int { kIdClose = 2, kIdNotToday = 1110, kIdEventInfo = 1113 };
    static constexpr std::string_view kBackground = ".\\image\\Event\\PeakTime_Back.bmp";
    static constexpr std::string_view kNotTodayImage = ".\\image\\Event\\NomoreToday.bmp";
    static constexpr std::string_view kCloseImage = ".\\image\\Event\\PeakTime_BtnClose.bmp";
    static constexpr std::string_view kEventInfoImage = ".\\image\\Event\\PeakTime_BtnEventInfo.bmp";
    static constexpr std::string_view kEventPage = "https://event.quillon.com/zembla/peaktime";
    static constexpr int kWidth = 540, kHeight = 360;

    // openPage: opens a web address in the user's browser.
    CEvent_NoticeDlg(Font& font, DayMark& mark, std::function<void(std::string_view)> openPage);
    ~CEvent_NoticeDlg() override;

    // False when skipped (a marked day, not forced) or not shown.
    bool show(WindowManager& windows, const Rect& over, bool force);
    bool open(WindowManager& windows, const Rect& over);
    bool ended() const { return state_.ended; }

    bool onKeyDown(const KeyEvent& e) override;
    void onCommand(int id, int notifyCode, Window* from) override;
    void onClose() override { EventLoop::endModal(state_, kIdClose); }

  private:
    Font& font_;
    DayMark& mark_;
    std::function<void(std::string_view)> openPage_;
    CMyButton notToday_, close_, eventInfo_;
    ModalState state_;
};

}  // namespace zembla
