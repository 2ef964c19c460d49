// CChargeCashDlg: the modal cash-charge dialog. Over its background
// ".\image\gameitem\ChargeCashDlgBack.bmp" it shows the cash-charge page in
// one web window (control 3400) and a close button; when the page closes
// itself the dialog closes. It is centred over the shop and moved down so its
// top is never above the screen.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "controls/CMyButton.h"
#include "controls/SkinDialog.h"
#include "platform/EventLoop.h"

namespace zembla {

class CWebWindow;
class Font;
class WindowManager;

class CChargeCashDlg : public SkinDialog {
  public:
    enum ControlId : int { kIdCancel = 2, kIdWeb = 3400 };
    static constexpr std::string_view kBackground = ".\\image\\gameitem\\ChargeCashDlgBack.bmp";
    static constexpr std::string_view kCloseImage = "image\\gameitem\\ChargeCashDlgBtnClose.bmp";
    static constexpr Rect kWebRect = {6, 22, 510, 592};
    static constexpr Point kCloseAt = {466, 2};
    static constexpr int kPlainWidth = 516, kPlainHeight = 598;

    struct Services {
        WindowManager& windows;
        Font& font;
        std::string address;  // the cash-charge page
        std::function<bool()> webRunning;
    };

    explicit CChargeCashDlg(Services services);
    ~CChargeCashDlg() override;

    // Creates the dialog over `over`; false when the window cannot be made.
    bool open(const Rect& over);
    // open, then the nested modal loop; returns kIdCancel when it closes.
    int DoModal(const Rect& over);
    CWebWindow* web() const { return web_.get(); }
    void end(int code);

    void onCommand(int id, int notifyCode, Window* from) override;
    bool onKeyDown(const KeyEvent& e) override;
    void onClose() override { end(kIdCancel); }

  private:
    void teardown();

    Services services_;
    std::unique_ptr<CWebWindow> web_;
    CMyButton close_;
    ModalState state_;
};

}  // namespace zembla
