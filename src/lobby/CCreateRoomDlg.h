// CCreateRoomDlg: the modal room creation dialog. Over its background
// ".\image\croomback.bmp" it holds the title edit (a random default title,
// selected and focused), the access combo with the password edit that shows
// only for a secret room, the player, picture, item-mode and game-mode
// combos, the super-room box and OK and Cancel. OK, or Enter anywhere in the
// dialog (a combo box included), runs the checks of RoomCreationForm; a
// refusal is told in a message box and the dialog stays open. Ticking the
// super-room box without the right unticks it and hands the user to the
// item shop on the super-room item.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "controls/CBmpCheckButton.h"
#include "controls/CComboBox.h"
#include "controls/CEditBox.h"
#include "controls/CMyButton.h"
#include "controls/SkinDialog.h"
#include "lobby/ItemShop.h"
#include "lobby/RoomCreationForm.h"
#include "platform/EventLoop.h"

namespace zembla {

class Font;
class SeededRandom;
class WindowManager;

class CCreateRoomDlg : public SkinDialog {
  public:
    enum ControlId : int {
        kIdOk = 1,
        kIdCancel = 2,
        kIdSuperRoom = 1011,
        kIdTitle = 1032,
        kIdAccess = 1045,
        kIdPassword = 1046,
        kIdMaxPlayers = 1047,
        kIdPictures = 1048,
        kIdItemMode = 1049,
        kIdGameMode = 1050,
    };
    static constexpr std::string_view kBackground = ".\\image\\croomback.bmp";
    static constexpr std::string_view kCheckImage = "image\\btn_check.bmp";
    static constexpr std::string_view kOkImage = "image\\obtn_ok.bmp";
    static constexpr std::string_view kCancelImage = "image\\obtn_cancel.bmp";
    static constexpr int kPlainWidth = 300, kPlainHeight = 232;  // without the background

    struct Services {
        SeededRandom& random;
        // Who may open a super room, asked at the current server time.
        std::function<SuperRoomRights()> rights;
        ItemShop& shop;
        // The refusals of OK (the message box by default).
        std::function<void(std::string_view)> showMessage;
    };

    CCreateRoomDlg(Font& font, Services services);
    ~CCreateRoomDlg() override;

    // Creates the dialog centred on `over` with its defaults; false when the
    // window cannot be made.
    bool open(WindowManager& windows, const Rect& over);
    // open, then the nested modal loop: kIdOk, kIdCancel or EventLoop::kQuitCode.
    int DoModal(WindowManager& windows, const Rect& over);
    bool ended() const { return state_.ended; }
    int result() const { return state_.code; }

    const RoomCreationForm& form() const { return form_; }
    NewRoomChoice choice() const { return form_.choice(); }

    void onPaint(PaintContext& ctx) override;
    bool onKeyDown(const KeyEvent& e) override;
    void onCommand(int id, int notifyCode, Window* from) override;
    void onClose() override;

  private:
    bool build();
    void fillCombo(CComboBox& combo, int id, const Rect& place, std::span<const std::string_view> items,
                   int chosen);
    void ok(bool fromKey);
    void end(int code);
    void superRoomClicked();

    Font& font_;
    Services services_;
    RoomCreationForm form_;
    CEditBox title_, password_;
    CComboBox access_, maxPlayers_, pictures_, itemMode_, gameMode_;
    CBmpCheckButton superRoom_;
    CMyButton ok_, cancel_;
    ModalState state_;
};

}  // namespace zembla
