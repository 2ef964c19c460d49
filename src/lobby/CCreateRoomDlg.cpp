/*
 * Builds and runs the modal room creation dialog over a RoomCreationForm. open creates the window,
 * resets the modal state, opens the form with the random source and the current super-room rights,
 * then build makes the buttons, the super-room box, five combos and the two edits. onCommand
 * passes combo changes into the form as they happen. ok gathers the remaining fields and asks the
 * form to accept them, showing any refusal and keeping the dialog open, or ending with kIdOk.
 * DoModal runs the window manager's modal loop on state_ and destroys the window afterwards.
 */
#include "lobby/CCreateRoomDlg.h"

#include "controls/SkinClickSound.h"
#include "dialogs/CMessageDlg.h"
#include "platform/Font.h"
#include "platform/InputEvents.h"
#include "platform/WindowManager.h"

namespace zembla {

namespace {

// Control rectangles in dialog coordinates.
const Rect kTitleRect = Rect::ofSize(81, 46, 198, 15);
const Rect kPasswordRect = Rect::ofSize(218, 75, 60, 15);
const Rect kAccessRect = Rect::ofSize(81, 72, 80, 20);
const Rect kMaxPlayersRect = Rect::ofSize(81, 100, 60, 20);
const Rect kPicturesRect = Rect::ofSize(218, 100, 60, 20);
const Rect kItemModeRect = Rect::ofSize(81, 128, 80, 20);
const Rect kGameModeRect = Rect::ofSize(218, 128, 60, 20);
constexpr Point kSuperRoomAt = {104, 165};
constexpr Point kOkAt = {50, 190}, kCancelAt = {148, 190};
constexpr int kPlainButtonWidth = 80, kPlainButtonHeight = 28;

struct Label {
    Point at;
    std::string_view text;
};
// Label positions are relative to the dialog; onPaint adds the painted bounds' top-left.
constexpr std::array<Label, 7> kLabels = {{{{20, 47}, "방제목"},
                                           {{20, 76}, "공개설정"},
                                           {{170, 76}, "비밀번호"},
                                           {{20, 104}, "인원"},
                                           {{170, 104}, "그림"},
                                           {{20, 132}, "아이템"},
                                           {{170, 132}, "모드"}}};
constexpr uint16_t kLabelColour = 0x2529;  // 0x484848

}  // namespace

CCreateRoomDlg::CCreateRoomDlg(Font& font, Services services) : font_(font), services_(std::move(services)) {}

CCreateRoomDlg::~CCreateRoomDlg() {
    destroy();
}

bool CCreateRoomDlg::open(WindowManager& windows, const Rect& over) {
    // A failed create makes DoModal return EventLoop::kQuitCode without entering the loop.
    if (!create(windows.desktop(), Rect::ofSize(0, 0, kPlainWidth, kPlainHeight))) return false;
    setBackground(kBackground);
    centreOn(over);
    // Resetting state_ lets a reopened dialog start without the previous run's ended flag and
    // code.
    state_ = ModalState{};
    // rights is an optional callback; without it the form gets default rights.
    form_.open(services_.random, services_.rights ? services_.rights() : SuperRoomRights{});
    return build();
}

int CCreateRoomDlg::DoModal(WindowManager& windows, const Rect& over) {
    if (!open(windows, over)) return EventLoop::kQuitCode;
    // The loop returns the code passed to end: kIdOk, kIdCancel, or the quit code.
    const int code = windows.runModal(*this, state_);
    destroy();
    return code;
}

void CCreateRoomDlg::fillCombo(CComboBox& combo, int id, const Rect& place,
                               std::span<const std::string_view> items, int chosen) {
    // The font is set before create so the combo is created with it.
    combo.setFont(&font_);
    combo.create(*this, place, true, id);
    for (std::string_view item : items) combo.addItem(item);
    combo.select(chosen);
}

bool CCreateRoomDlg::build() {
    // Each step writes `create(...) && ok` with the create call first, so every control is still
    // created after an earlier failure; the result is false if any failed.
    bool ok = true;
    auto button = [&](CMyButton& b, int id, Point at, std::string_view image, std::string_view label) {
        ok = b.create(*this, Rect::ofSize(at.x, at.y, kPlainButtonWidth, kPlainButtonHeight), true, id) && ok;
        // If the button picture cannot be loaded, the button shows the plain text label instead.
        if (!b.setImage(image, 4, SkinClickSound::kDefault)) b.setFallbackText(label, &font_);
    };
    button(ok_, kIdOk, kOkAt, kOkImage, "확인");
    button(cancel_, kIdCancel, kCancelAt, kCancelImage, "취소");

    superRoom_.setImage(kCheckImage);
    superRoom_.setFont(&font_);
    superRoom_.setText("슈퍼방");
    ok = superRoom_.create(*this, Rect::ofSize(kSuperRoomAt.x, kSuperRoomAt.y, 80, 13), true, kIdSuperRoom) &&
         ok;
    // The box starts from the form's own super-room state rather than always unticked.
    superRoom_.setChecked(form_.superRoom());

    fillCombo(access_, kIdAccess, kAccessRect, RoomCreationForm::kAccess, RoomCreationForm::kDefaultAccess);
    fillCombo(maxPlayers_, kIdMaxPlayers, kMaxPlayersRect, RoomCreationForm::kMaxPlayers,
              RoomCreationForm::kDefaultMaxPlayers);
    fillCombo(pictures_, kIdPictures, kPicturesRect, RoomCreationForm::kPictures,
              RoomCreationForm::kDefaultPictures);
    fillCombo(itemMode_, kIdItemMode, kItemModeRect, RoomCreationForm::kItemModes,
              RoomCreationForm::kDefaultItemMode);
    fillCombo(gameMode_, kIdGameMode, kGameModeRect, RoomCreationForm::kGameModes,
              RoomCreationForm::kDefaultGameMode);

    password_.setFont(&font_);
    password_.setMaxBytes(RoomCreationForm::kPasswordMax);
    // The password edit is created hidden; the access combo shows it only when the form reports a
    // secret room.
    ok = password_.create(*this, kPasswordRect, false, kIdPassword) && ok;

    title_.setFont(&font_);
    title_.setMaxBytes(RoomCreationForm::kTitleMax);
    ok = title_.create(*this, kTitleRect, true, kIdTitle) && ok;
    title_.setText(form_.title());
    // The whole random title is selected so typing replaces it.
    title_.select(0, title_.text().size());
    title_.setFocus();
    return ok;
}

void CCreateRoomDlg::onPaint(PaintContext& ctx) {
    SkinDialog::onPaint(ctx);
    for (const Label& l : kLabels)
        font_.draw(ctx.page, ctx.bounds.left + l.at.x, ctx.bounds.top + l.at.y, l.text, kLabelColour);
}

bool CCreateRoomDlg::onKeyDown(const KeyEvent& e) {
    // Enter anywhere counts as OK from a key, which plays the click sound itself.
    if (e.key == kKeyReturn) {
        ok(true);
        return true;
    }
    if (e.key == kKeyEscape) {
        // Escape plays the click, which a cancel from the Cancel button leaves to the button.
        SkinClickSound::play();
        end(kIdCancel);
        return true;
    }
    return false;
}

void CCreateRoomDlg::onCommand(int id, int notifyCode, Window*) {
    switch (id) {
        case kIdOk:
            if (notifyCode == CMyButton::kNotifyClicked) ok(false);
            break;
        case kIdCancel:
            if (notifyCode == CMyButton::kNotifyClicked) end(kIdCancel);
            break;
        case kIdTitle:
        case kIdPassword:
            // Enter and Escape typed in an edit arrive as notifications; Escape is routed through
            // onKeyDown so it plays the same sound and cancels.
            if (notifyCode == CEditBox::kNotifyEnter) ok(true);
            if (notifyCode == CEditBox::kNotifyEscape) onKeyDown(KeyEvent{kKeyEscape});
            break;
        // The access choice also decides whether the password edit is visible.
        case kIdAccess:
            if (notifyCode != CComboBox::kNotifySelChange) break;
            form_.chooseAccess(access_.selected());
            password_.show(form_.secret());
            break;
        case kIdMaxPlayers:
            if (notifyCode == CComboBox::kNotifySelChange) form_.chooseMaxPlayers(maxPlayers_.selected());
            break;
        case kIdPictures:
            if (notifyCode == CComboBox::kNotifySelChange) form_.choosePictures(pictures_.selected());
            break;
        case kIdGameMode:
            if (notifyCode == CComboBox::kNotifySelChange) form_.chooseGameMode(gameMode_.selected());
            break;
        case kIdSuperRoom:
            if (notifyCode == ToggleButton::kNotifyClicked) superRoomClicked();
            break;
        default:
            break;
    }
}

void CCreateRoomDlg::superRoomClicked() {
    const SuperRoomRights rights = services_.rights ? services_.rights() : SuperRoomRights{};
    // tickSuperRoom returns true when the tick is allowed by the rights; otherwise the box is
    // unticked and the item shop opens on the super-room item in the tab the rights name.
    if (form_.tickSuperRoom(superRoom_.checked(), rights)) return;
    superRoom_.setChecked(false);
    services_.shop.closeItemWindow();
    services_.shop.openModal(rights.shopTab(), 1, SuperRoomRights::kSuperRoomItem);
}

void CCreateRoomDlg::ok(bool fromKey) {
    if (fromKey) SkinClickSound::play();  // the button plays its own
    RoomCreationForm::OkFields f;
    f.title = title_.text();
    f.password = password_.text();
    f.picturesIndex = pictures_.selected();
    f.itemModeIndex = itemMode_.selected();
    f.gameModeIndex = gameMode_.selected();
    // accept returns a refusal text when a check fails and nothing when the fields are accepted.
    if (const std::optional<std::string_view> refusal = form_.accept(f)) {
        // The injected message callback takes precedence; otherwise the message box opens on the
        // window manager. With neither, the refusal is not shown, but the dialog still stays open.
        if (services_.showMessage)
            services_.showMessage(*refusal);
        else if (manager())
            ShowMessage(*manager(), *refusal, &font_);
        return;
    }
    end(kIdOk);
}

void CCreateRoomDlg::end(int code) {
    // Recording the code in state_ is what ends the modal loop in DoModal.
    EventLoop::endModal(state_, code);
}

void CCreateRoomDlg::onClose() {
    // Closing the window counts as Cancel.
    end(kIdCancel);
}

}  // namespace zembla
