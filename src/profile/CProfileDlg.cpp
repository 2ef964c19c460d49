/*
 * Shows one user's profile as a skinned modal dialog. open creates the window, copies the user,
 * rebuilds the ProfileCard, loads the icon images once, adds the close and force-banish buttons
 * and creates the character and name-plate views. onPaint draws the card's texts and icons at
 * fixed offsets. Escape, Return or the close button end the dialog with kIdOk; the force-banish
 * path ends it with kIdCancel whatever happens. Refusals and the yes/no question use the Services
 * callbacks when set, else the built-in message boxes.
 */
#include "profile/CProfileDlg.h"

#include "controls/MessageBox.h"
#include "controls/SkinClickSound.h"
#include "controls/SkinImage.h"
#include "dialogs/CMessageDlg.h"
#include "model/profile/ForceBanish.h"
#include "model/session/SessionState.h"
#include "platform/Font.h"
#include "platform/InputEvents.h"
#include "platform/WindowManager.h"
#include "protocol/Cp949.h"

namespace zembla {

namespace {

constexpr uint16_t kInk = 0x2529;  // 0x484848
const Rect kCharacterRect = Rect::ofSize(12, 40, 75, 125);
const Rect kNamePlateRect = Rect::ofSize(100, 148, 106, 17);

// Cuts a strip of equal images side by side into its images; the count made.
template <size_t N>
int cutStrip(std::string_view file, int width, std::array<CPage, N>& out) {
    CPage strip;
    if (!loadSkinBitmap(file, strip)) return 0;
    int n = 0;
    // Image n is the strip shifted left by n*width. Example: a strip 40 wide cut into width 15
    // gives 2 images (30 ≤ 40, 45 > 40).
    for (; n < int(N) && (n + 1) * width <= strip.width(); ++n) {
        out[size_t(n)].create(width, strip.height());
        out[size_t(n)].blitPage(-n * width, 0, strip);
    }
    return n;
}

}  // namespace

CProfileDlg::CProfileDlg(Font& font, Services services)
    : SkinModal(font), services_(std::move(services)), card_(user_, services_.session) {}

bool CProfileDlg::open(WindowManager& windows, const Rect& over, const UserInfo& user, bool viewOnly) {
    // A failed createOver returns before any member changes.
    if (!createOver(windows, over, kBackground, kPlainWidth, kPlainHeight)) return false;
    user_ = user;
    // Rebuilt from the copied user so the card's texts describe this user.
    card_ = ProfileCard(user_, services_.session);
    loadIcons();
    const bool offered = ForceBanish::offered(services_.session, user_, viewOnly);
    // Writing `&& ok` after the call makes every later add run even after an earlier one fails.
    bool ok = addButton(close_, kIdOk, offered ? kCloseBesideAt : kCloseAt, kCloseImage, "확인");
    ok = addButton(forceBanish_, kIdForceBanish, kForceBanishAt, kForceBanishImage, "강제추방") && ok;
    // The button always exists but stays hidden and disabled unless offered; forceBanishShown then
    // keeps onCommand from acting on it.
    forceBanish_.show(offered);
    forceBanish_.enableButton(offered);
    for (CCharacterView* view : {&character_, &namePlate_}) view->setLibrary(services_.avatar);
    namePlate_.setFont(&font());
    ok = character_.create(*this, kCharacterRect, true, kIdCharacter) && ok;
    ok = namePlate_.create(*this, kNamePlateRect, true, kIdNamePlate) && ok;
    const std::string name = Cp949::toUtf8String(services_.session.displayName(user_.nickname.view()));
    character_.showUser(user_.character);
    namePlate_.showUser(user_.character, name);
    close_.setFocus();
    return ok;
}

void CProfileDlg::loadIcons() {
    // Each image loads only while missing, so a reopened dialog reuses it. A strip that fails
    // leaves its count at 0 and is tried again on the next open.
    if (!leaders_.hasPixels()) loadSkinBitmap(kLeadersImage, leaders_);
    if (gradeCount_ == 0) gradeCount_ = cutStrip(kGradeImage, 15, grades_);
    if (sexCount_ == 0) sexCount_ = cutStrip(kSexImage, 10, sexes_);
}

void CProfileDlg::drawText(PaintContext& ctx, int x, int y, std::string_view text) {
    font().draw(ctx.page, ctx.x(x), ctx.y(y), text, kInk);
}

void CProfileDlg::onPaint(PaintContext& ctx) {
    SkinModal::onPaint(ctx);
    // The grade frame is chosen with the number of images actually cut.
    if (gradeCount_ > 0)
        ctx.page.blitPageKeyed(ctx.x(136), ctx.y(54), grades_[size_t(card_.gradeFrame(gradeCount_))],
                               kSkinKey);
    drawText(ctx, 154, 59, card_.levelText());
    const int sex = card_.sexFrame();
    // A frame past the images actually cut is skipped.
    if (sex < sexCount_) ctx.page.blitPageKeyed(ctx.x(14), ctx.y(9), sexes_[size_t(sex)], kSkinKey);
    drawText(ctx, 26, 12, card_.title());
    if (card_.leader() && leaders_.hasPixels())
        ctx.page.blitPageKeyed(ctx.x(164), ctx.y(6), leaders_, kSkinKey);
    drawText(ctx, 136, 81, card_.recordText());
    drawText(ctx, 136, 105, card_.rateText());
    drawText(ctx, 97, 129, card_.pointsText());
}

bool CProfileDlg::onKeyDown(const KeyEvent& e) {
    // Other keys return false, so routeKey passes them on to the parents.
    if (e.key != kKeyEscape && e.key != kKeyReturn) return false;
    end(kIdOk);
    return true;
}

void CProfileDlg::onCommand(int id, int notifyCode, Window*) {
    if (notifyCode != CMyButton::kNotifyClicked) return;
    if (id == kIdOk) end(kIdOk);
    // kIdForceBanish equals kIdCancel, so the visibility check keeps any other id-2 click from
    // banishing.
    if (id == kIdForceBanish && forceBanishShown()) forceBanish();
}

void CProfileDlg::forceBanish() {
    SessionState& session = services_.session;
    // A refusal is only shown. Otherwise the banish message is sent only on a yes.
    if (const std::optional<std::string_view> refusal = ForceBanish::refusal(session))
        tell(*refusal);
    else if (ask(ForceBanish::question(session, user_), ForceBanish::kCaption))
        zembla::sendMessage(services_.sink, session.gameSlot, ForceBanish::message(user_));
    // Every branch ends the dialog with kIdCancel.
    end(kIdCancel);
}

void CProfileDlg::tell(std::string_view text) {
    // With neither a callback nor a manager, nothing is shown.
    if (services_.showMessage)
        services_.showMessage(text);
    else if (manager())
        ShowMessage(*manager(), text, &font());
}

bool CProfileDlg::ask(std::string_view text, std::string_view caption) {
    if (services_.askYesNo) return services_.askYesNo(text, caption);
    // Without a manager the answer is no.
    return manager() && runMessageBox(*manager(), text, caption, MessageBoxButtons::YesNo, &font()) ==
                            MessageBoxResult::Yes;
}

}  // namespace zembla
