// CProfileDlg: the modal profile of a user over ".\image\profileback.bmp":
// sex icon, "nickname(ID:id)", the leaders badge, grade icon and level, the
// record, the win rate and the points, his character and name plate, and a
// close button. In a game room, for another player and unless opened from the
// server's answer, the force-banish button shows beside it; whatever it
// decides, the dialog closes after it.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "app/CCharacterView.h"
#include "app/MessageSend.h"
#include "dialogs/SkinModal.h"
#include "gfx/CPage.h"
#include "model/profile/ProfileCard.h"

namespace zembla {

class AvatarLibrary;
class SessionState;

class CProfileDlg : public SkinModal {
  public:
    static constexpr int kIdCharacter = 3222, kIdNamePlate = 3224;
    static constexpr int kIdForceBanish = kIdCancel;  // the force-banish button is id 2
    static constexpr std::string_view kBackground = ".\\image\\profileback.bmp";
    static constexpr std::string_view kCloseImage = "image\\obtn_ok.bmp";
    static constexpr std::string_view kForceBanishImage = "image\\profile_forcebanish.bmp";
    static constexpr std::string_view kLeadersImage = "image\\Profile_Leaders.bmp";
    static constexpr std::string_view kGradeImage = "image\\ProfileGrade.bmp";  // 15 x 15 icons side by side
    static constexpr std::string_view kSexImage = "image\\ProfileSex.bmp";      // 10 x 15 icons side by side
    static constexpr int kPlainWidth = 270, kPlainHeight = 210;                 // without the background
    static constexpr Point kCloseAt = {100, 175}, kCloseBesideAt = {149, 175}, kForceBanishAt = {52, 175};

    struct Services {
        SessionState& session;
        MessageSink& sink;
        const AvatarLibrary* avatar = nullptr;
        // The refusals (the message dialog by default).
        std::function<void(std::string_view)> showMessage;
        // The yes/no question with its caption (the message box by default).
        std::function<bool(std::string_view text, std::string_view caption)> askYesNo;
    };

    CProfileDlg(Font& font, Services services);
    ~CProfileDlg() override { destroy(); }

    bool open(WindowManager& windows, const Rect& over, const UserInfo& user, bool viewOnly);
    bool forceBanishShown() const { return forceBanish_.exists() && forceBanish_.isVisible(); }
    const CMyButton& closeButton() const { return close_; }
    const ProfileCard& card() const { return card_; }

    void onPaint(PaintContext& ctx) override;
    bool onKeyDown(const KeyEvent& e) override;
    void onCommand(int id, int notifyCode, Window* from) override;

  private:
    void forceBanish();
    void tell(std::string_view text);
    bool ask(std::string_view text, std::string_view caption);
    void loadIcons();
    void drawText(PaintContext& ctx, int x, int y, std::string_view text);

    Services services_;
    UserInfo user_;
    ProfileCard card_;
    CMyButton close_, forceBanish_;
    CCharacterView character_{1}, namePlate_{5};
    CPage leaders_;
    std::array<CPage, ProfileCard::kGradeFrames> grades_;
    std::array<CPage, ProfileCard::kSexFrames> sexes_;
    int gradeCount_ = 0, sexCount_ = 0;
};

}  // namespace zembla
