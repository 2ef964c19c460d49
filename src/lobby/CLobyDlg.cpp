/*
 * The lobby screen: a 1024 by 768 window with its background pictures, the controls placed from
 * kControls, and the room and user lists made by LobbyLists over the lobby's stores. It draws the
 * local user's name, grade, record and points itself. The constructor uses the no-chat guard and
 * host it is given, or builds its own SteadyTickClock with a CNoChat and its own LobbyDialogs.
 * onCommand sends button commands to LobbyCommands, the user list, the shell's hooks or straight
 * to the server. The shell calls the public methods to request lists, greet, set the refusal boxes
 * and switch full screen.
 */
#include "lobby/CLobyDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

#include "app/AvatarLibrary.h"
#include "app/ChatFilter.h"
#include "app/MessageSend.h"
#include "app/SteadyTickClock.h"
#include "controls/SkinClickSound.h"
#include "controls/SkinImage.h"
#include "lobby/LobbyGreeting.h"
#include "lobby/LobbyLayout.h"
#include "model/results/LevelRule.h"
#include "model/session/SessionState.h"
#include "platform/Font.h"
#include "protocol/Cp949.h"
#include "protocol/LobbyMessages.h"

namespace zembla {

using namespace lobby;

namespace {

constexpr Rgb kPlainBack{238, 232, 214};
constexpr int kChatBarWidth = 14;  // the skinned scroll bar's pictures are this wide
constexpr Rgb kInputText{0x20, 0x20, 0x20};
constexpr Rgb kViewFill{0xF4, 0xF3, 0xED};
constexpr Rgb kPlateText{0xFF, 0xFF, 0xFF};

// The two check pictures side by side (unchecked, checked), as the boxes draw them.
bool loadCheckPictures(CPage& strip) {
    // Both pictures must load. The strip holds the unchecked picture at x 0 and the checked one
    // right after it, and is as tall as the taller picture.
    CPage off, on;
    if (!loadSkinBitmap(kUncheckedImage, off) || !loadSkinBitmap(".\\image\\LobyCheck.bmp", on)) return false;
    if (!strip.create(off.width() + on.width(), std::max(off.height(), on.height()))) return false;
    strip.blitPage(0, 0, off);
    strip.blitPage(off.width(), 0, on);
    return true;
}

}  // namespace

// ownNoChat_ is built from *ownClock_ and host_ from ownHost_, so those members must be
// constructed in that order. When an outside no-chat guard or host is given, the own one stays
// null.
CLobyDlg::CLobyDlg(Font& font, SessionState& session, MessageSink& sink, CNoChat* noChat, LobbyHost* host)
    : font_(font),
      boldFont_(Font::open("굴림", font.pixelHeight(), true)),
      session_(session),
      sink_(sink),
      ownClock_(noChat ? nullptr : std::make_unique<SteadyTickClock>()),
      ownNoChat_(noChat ? nullptr : std::make_unique<CNoChat>(*ownClock_)),
      ownHost_(host ? nullptr : std::make_unique<LobbyDialogs>(*this, font, session)),
      host_(host ? host : ownHost_.get()),
      lists_(listModels_, session, sink, listClock_),
      commands_(session, sink, listModels_.rooms, listModels_.users, *host_, *this),
      input_(noChat ? *noChat : *ownNoChat_, session, sink, chat_, *this, ChatSend::Mode::Lobby) {
    // Only a host the lobby built itself gets these status actions. They clear the session's
    // pending request and the commands' room request.
    if (ownHost_) {
        CMsgDlg::Actions actions;
        actions.clearRequestPending = [this] { session_.requestPending = 0; };
        actions.clearRoomRequest = [this] { commands_.clearRoomRequest(); };
        ownHost_->setStatusActions(std::move(actions));
    }
}

CLobyDlg::~CLobyDlg() {
    destroy();
}

void CLobyDlg::setMainHooks(MainHooks hooks) {
    hooks_ = std::move(hooks);
}

bool CLobyDlg::createScreen(Window& mainWindow) {
    if (!create(mainWindow, Rect::ofSize(0, 0, 1024, 768), false)) return false;
    // Missing pictures do not fail creation; onPaint draws fallbacks for them.
    loadSkinBitmap(kBackground, background_);
    loadSkinBitmap(kBannerImage, banner_);
    loadSkinBitmap(kLeadersImage, leaders_);
    return createControls();
}

bool CLobyDlg::createControls() {
    bool ok = true;
    // Buttons and tabs take consecutive slots of buttons_ in kControls order.
    int next = 0;
    CPage checkStrip;
    const bool checks = loadCheckPictures(checkStrip);
    for (const ControlPlace& c : kControls) {
        switch (c.kind) {
            case Kind::Button:
            case Kind::Tab: {
                CMyButton& b = buttons_[next++];
                // The create call comes before `&& ok`, so every control is still created after an
                // earlier failure.
                ok = b.create(*this, Rect::ofSize(c.rect.left, c.rect.top, 40, 20), true, c.id) && ok;
                if (!b.setImage(c.image, 4, SkinClickSound::kDefault, c.kind == Kind::Tab))
                    b.setFallbackText(std::to_string(c.id), &font_);
                b.setKeyColour(kSkinKey);
                break;
            }
            case Kind::Check: {
                // Every check place other than kRefuseWhispers is taken to be the invitation box.
                CBmpCheckButton& box = c.id == kRefuseWhispers ? refuseWhispersBox_ : refuseInvitationsBox_;
                // Without the strip the boxes keep their own pictures.
                if (checks) box.setImagePage(checkStrip);
                ok = box.create(*this, Rect::ofSize(c.rect.left, c.rect.top, 13, 13), true, c.id) && ok;
                break;
            }
            case Kind::Pane:
                chat_.setFont(&font_);
                ok = chat_.create(*this, c.rect, true, c.id) && ok;
                // The skinned scroll bar sits beside the pane and follows chatScroll_; onCommand
                // updates it when the pane scrolls.
                ok = chatBar_.create(*this, CChatViewEdit::scrollBarRect(c.rect, kChatBarWidth), true) && ok;
                chatBar_.loadPictures();
                chatBar_.attach(&chatScroll_);
                break;
            case Kind::Edit: {
                // The chat input place gets input_; every other edit place gets the find box.
                CEditBox& edit = c.id == kChatInput ? static_cast<CEditBox&>(input_) : findBox_;
                edit.setFont(&font_);
                CEditBox::Colours colours;
                colours.text = kInputText.to555();
                colours.background = kViewFill.to555();
                edit.setColours(colours);
                // The find box takes at most 23 bytes.
                if (c.id == kFindBox) edit.setMaxBytes(23);
                ok = edit.create(*this, c.rect, true, c.id) && ok;
                break;
            }
            case Kind::View: {
                CCharacterView& view = c.id == kAvatarView ? avatarView_ : nameView_;
                view.setFont(&font_);
                view.setTextColour(kPlateText.to555());
                ok = view.create(*this, c.rect, true, c.id) && ok;
                break;
            }
            case Kind::List:
                break;  // the lists draw themselves over their rectangles
        }
    }
    // The room list (2000) and the user list (2001), over the lobby's stores.
    if (sprites_) ok = lists_.create(*this, *sprites_, &font_) && ok;
    LobbyLists::Hooks listHooks;
    listHooks.roomMembersShown = [this] { selectTab(UserListStore::kRoomMembers); };
    listHooks.myCharacterChanged = [this] { showMyCharacter(); };
    // The invitation callbacks are looked up when each event fires, so they can be set after the
    // controls exist.
    listHooks.invitationListsReloaded = [this] {
        if (invitation_.reloaded) invitation_.reloaded();
    };
    listHooks.invitationTicksChanged = [this] {
        if (invitation_.ticksChanged) invitation_.ticksChanged();
    };
    lists_.setHooks(std::move(listHooks));
    // The boxes show the stored refusal flags, including any set before the controls existed.
    refuseWhispersBox_.setChecked(refuseWhispers_);
    refuseInvitationsBox_.setChecked(refuseInvitations_);
    // The lobby starts on the all-users tab, which also sets the tab buttons' checked states.
    selectTab(UserListStore::kAllUsers);
    return ok;
}

// --- Painting ---------------------------------------------------------------------

void CLobyDlg::onPaint(PaintContext& ctx) {
    const Rect& b = ctx.bounds;
    if (background_.hasPixels())
        ctx.page.blitPage(b.left, b.top, background_);
    else
        ctx.page.fillRect(b.left, b.top, b.right - 1, b.bottom - 1, kPlainBack.to555());
    drawTexts(ctx);
    showMyCharacter();  // the two character views draw from my record after the lobby
    // The leaders picture shows only for a membership above 0.
    if (session_.localUser.membership > 0 && leaders_.hasPixels())
        ctx.page.blitPageKeyed(b.left + kLeaders.x, b.top + kLeaders.y, leaders_, kSkinKey);
    if (banner_.hasPixels())
        ctx.page.blitPageKeyed(b.left + kBanner.left, b.top + kBanner.top, banner_, kSkinKey);
}

void CLobyDlg::setAvatar(const AvatarLibrary* avatar) {
    avatarView_.setLibrary(avatar);
    nameView_.setLibrary(avatar);
}

void CLobyDlg::showMyCharacter() {
    const UserInfo& me = session_.localUser;
    avatarView_.showUser(me.character);
    nameView_.showUser(me.character, Cp949::toUtf8String(session_.displayName(me.nickname.view())));
}

void CLobyDlg::drawTexts(PaintContext& ctx) {
    const Rect& b = ctx.bounds;
    const UserInfo& me = session_.localUser;
    const std::string name = Cp949::toUtf8String(session_.displayName(me.nickname.view()));
    // Centres text in its place: x = left + max(0, (width − text width) / 2). A 100 px place with
    // 60 px of text starts 20 px in, and text wider than the place starts at its left edge.
    auto centred = [&](Font& f, const TextPlace& t, std::string_view text) {
        const int w = f.measure(text);
        const int x = t.rect.left + std::max(0, (t.rect.width() - w) / 2);
        f.draw(ctx.page, b.left + x, b.top + t.rect.top, text, t.colour.to555());
    };
    // Without the bold font the nickname is drawn in the normal font.
    centred(boldFont_ ? *boldFont_ : font_, kNicknameBold, name);
    centred(font_, kNicknameSmall, name);
    // snprintf truncates any line longer than the 96-byte buffer.
    char line[96];
    // The grade name comes from the level derived from the user's points.
    std::snprintf(line, sizeof line, "등급 : %s",
                  std::string(LevelRule::gradeName(LevelRule::levelOf(me.points))).c_str());
    font_.draw(ctx.page, b.left + kGradeText.rect.left, b.top + kGradeText.rect.top, line,
               kGradeText.colour.to555());
    std::snprintf(line, sizeof line, "전적 : %d승%d패", me.wins, me.losses);
    font_.draw(ctx.page, b.left + kRecordText.rect.left, b.top + kRecordText.rect.top, line,
               kRecordText.colour.to555());
    std::snprintf(line, sizeof line, "%d점", me.points);
    font_.draw(ctx.page, b.left + kPointsText.rect.left, b.top + kPointsText.rect.top, line,
               kPointsText.colour.to555());
}

// --- Commands -----------------------------------------------------------------------

void CLobyDlg::onCommand(int id, int notifyCode, Window* from) {
    switch (id) {
        case kChatPane:
            if (notifyCode == CRichEdit::kNotifyScroll) chatBar_.update();
            return;
        case kChannel:
            // While a request is pending the channel button is ignored.
            if (session_.requestPending != 0) return;
            session_.connectionState = ConnectionState::ChannelScreen;
            if (hooks_.showChannelScreen) hooks_.showChannelScreen();
            return;
        case kCreateRoom:
            commands_.createRoom();
            return;
        case kJoin:
            // Joining needs a selected room; a negative number means none is selected.
            if (listModels_.rooms.selectedRoom() >= 0) commands_.joinRoom(listModels_.rooms.selectedRoom());
            return;
        case kQuickStart:
            commands_.quickStart();
            return;
        // Joins the room the user list is showing the members of, if there is one.
        case CUserListView::kJoinShownRoom:
            if (listModels_.users.shownRoomNumber() >= 0)
                commands_.joinRoom(listModels_.users.shownRoomNumber());
            return;
        case kAllUsersTab:
            selectTab(UserListStore::kAllUsers);
            return;
        case kWaitingUsersTab:
            selectTab(UserListStore::kWaitingUsers);
            return;
        case kRoomInfoTab:
            // The tab changes when the members arrive; until then it shows the mode there is.
            commands_.requestRoomInfo();
            selectTab(listModels_.users.mode());
            return;
        case kWhisper:
            commands_.whisperToSelected();
            return;
        case kReport:
            host_->playClick();
            reporting_->reportBadUser();
            return;
        case kFind:
        case kFindBox:
            // The find button searches on any notification, the find box only on Enter; the box is
            // emptied after each search.
            if (id == kFindBox && notifyCode != CEditBox::kNotifyEnter) return;
            commands_.findUser(findBox_.text());
            findBox_.setText("");
            invalidate();
            return;
        case kRefuseInvitations:
            // Only the hook hears of this change; whispers, by contrast, also send a refusal-mode
            // message to the server.
            refuseInvitations_ = refuseInvitationsBox_.checked();
            if (hooks_.refuseInvitations) hooks_.refuseInvitations(refuseInvitations_);
            return;
        case kRefuseWhispers:
            setRefuseWhispers(refuseWhispersBox_.checked(), true);
            return;
        case kOptions:
            if (options_) options_->openOptions();
            return;
        case kDetail:
            profile_->showProfile(session_.localUser, false);
            return;
        case kItem:
            host_->openItemWindow();
            return;
        case kFullScreen:
            toggleFullScreen(true);
            return;
        case kMinimise:
            if (hooks_.minimise) hooks_.minimise();
            return;
        case kExit:
            if (hooks_.exit) hooks_.exit();
            return;
        default:
            return;
    }
}

void CLobyDlg::selectTab(int mode) {
    // Only the all and waiting modes are set here. They go through the user list window when it
    // exists so it redraws, or straight to the store before then.
    if (mode == UserListStore::kAllUsers || mode == UserListStore::kWaitingUsers) {
        if (lists_.userList().exists())
            lists_.userList().setMode(mode);
        else
            listModels_.users.setMode(mode);
    }
    // The tab buttons follow the store's actual mode, so after the room-information tab they keep
    // showing the old mode until the members arrive.
    const int shown = listModels_.users.mode();
    for (CMyButton& b : buttons_) {
        const int id = b.controlId();
        if (id == kAllUsersTab) b.setChecked(shown == UserListStore::kAllUsers);
        if (id == kWaitingUsersTab) b.setChecked(shown == UserListStore::kWaitingUsers);
        if (id == kRoomInfoTab) b.setChecked(shown == UserListStore::kRoomMembers);
    }
    invalidate();
}

void CLobyDlg::setRefuseWhispers(bool on, bool tellServer) {
    refuseWhispers_ = on;
    refuseWhispersBox_.setChecked(on);
    if (hooks_.refuseWhispers) hooks_.refuseWhispers(on);
    // With tellServer false only the box, the flag and the hook change.
    if (!tellServer) return;
    MsgWhisperRefusalMode m;
    m.value = on ? 1 : 0;
    zembla::sendMessage(sink_, session_.gameSlot, m);
}

void CLobyDlg::toggleFullScreen(bool tellFailure) {
    // silentToggle_ silences a single toggle, since exchange clears it.
    if (!std::exchange(silentToggle_, false)) SkinClickSound::play();
    const bool want = !fullScreenOn_;
    // With no callback, or a failed switch, the state stays as it was; only a failed attempt to
    // enter full screen clears the session flag and, if asked, shows a message.
    if (!fullScreen_ || !fullScreen_(want)) {
        if (want) {
            session_.fullScreen = 0;
            if (tellFailure)
                host_->showMessage(
                    "화면모드 변경에 실패하였습니다.\r\n창 관리자가 전체 화면을 지원하는지 확인하세요.");
        }
        return;
    }
    fullScreenOn_ = want;
    session_.fullScreen = want ? 1 : 0;
    for (CMyButton& b : buttons_)
        if (b.controlId() == kFullScreen)
            b.setImage(want ? kWindowModeImage : controlPlace(kFullScreen)->image, 4,
                       SkinClickSound::kDefault);
}

// --- Mouse and keys -----------------------------------------------------------------

void CLobyDlg::onMouseDown(const MouseEvent& e) {
    const Point p = e.pos;
    if (kBanner.contains(p)) {
        // A click on the banner opens the item shop instead of dragging.
        host_->openItemShop(1, 1, 1369);
        return;
    }
    // The window drags only from the top strip and only in windowed mode.
    if (p.y < kDragStrip && !fullScreenOn_) beginDrag(e);
}

// Enter and Escape never close the lobby.
bool CLobyDlg::onKeyDown(const KeyEvent& e) {
    return e.key == kKeyReturn || e.key == kKeyEscape;
}

void CLobyDlg::focusChatInput() {
    // Focus moves only when the input exists and the lobby is shown.
    if (input_.exists() && isShown()) input_.setFocus();
}

// --- The shell's calls --------------------------------------------------------------

void CLobyDlg::showGradeBadge() {
    // The badge is made on the parent the first time it is shown, always as the grade picture.
    if (!badge_.exists() && parent()) badge_.createBadge(*parent(), kGradeBadge.x, kGradeBadge.y, 1);
    badge_.showBadge();
}

// The room list first, then the users, as the lobby asks on every entry.
void CLobyDlg::requestLists() {
    // The old rows are cleared first so they are not shown while the new lists are on their way.
    lists_.clear();
    zembla::sendMessage(sink_, session_.gameSlot, MsgRoomListRequest{});
    zembla::sendMessage(sink_, session_.gameSlot, MsgUserListRequest{});
    invalidate();
}

void CLobyDlg::greetAfterLogin(bool soundDeviceFailed) {
    LobbyGreeting::welcome(chat_, session_, soundDeviceFailed, std::time(nullptr));
}

void CLobyDlg::greetOnReturn() {
    LobbyGreeting::returned(chat_, session_, std::time(nullptr));
}

void CLobyDlg::tickRefuseInvitations() {
    // Sets the box and the flag only; unlike tickRefuseWhispers, it sends nothing and calls no
    // hook.
    refuseInvitations_ = true;
    refuseInvitationsBox_.setChecked(true);
}

void CLobyDlg::setRefusalBoxes(bool invitations, bool whispers) {
    refuseInvitations_ = invitations;
    refuseInvitationsBox_.setChecked(invitations);
    refuseWhispers_ = whispers;
    refuseWhispersBox_.setChecked(whispers);
}

void CLobyDlg::tickRefuseWhispers() {
    setRefuseWhispers(true, true);
}

bool CLobyDlg::enterFullScreenSilently() {
    // At start-up a display that cannot switch leaves the window as it is, unasked.
    silentToggle_ = true;
    // No message box is shown if the switch fails.
    toggleFullScreen(false);
    // Tells the caller whether full screen actually took effect.
    return fullScreenOn_;
}

// --- Chat -----------------------------------------------------------------------------

int32_t CLobyDlg::serialOfNickname(std::string_view nickname) {
    const UserListEntry* u = listModels_.users.findByNickname(nickname);
    // A nickname not in the user list gives −1.
    return u ? u->serial : -1;
}

std::string CLobyDlg::filterChat(std::string_view text) {
    std::string out(ChatFilter::kDestinationSize, '\0');
    // With no filter, or when the filter reports 0, the text is cut to the CP949 prefix that fits
    // ChatFilter::kLimit.
    if (!filter_ || filter_->filterChat(text, out.data(), out.size()) == 0)
        return std::string(text.substr(0, ChatFilter::cp949Prefix(text, ChatFilter::kLimit)));
    // The filtered result is trimmed at its first NUL byte.
    out.resize(std::strlen(out.c_str()));
    return out;
}

void CLobyDlg::showFindResult(std::string_view text) {
    // An injected find view takes precedence; otherwise the result opens through the window
    // manager, and with neither it is not shown.
    if (findView_)
        findView_->showFindResult(text);
    else if (manager())
        ShowFindResult(*manager(), text, font_);
}

std::string CLobyDlg::NicknameForId(std::string_view id) const {
    // Looks up the nickname with an empty second argument and the lobby's user list.
    return LobbyCommands::nicknameForId(session_, {}, listModels_.users, id);
}

}  // namespace zembla
