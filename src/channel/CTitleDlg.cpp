/*
 * Builds and drives the channel screen. createScreen lays out the 1024x768 window with its
 * background, the list view, eight skinned buttons, the news pane with its scroll bar and the
 * search box. Control ids reach onCommand, which calls a command method or one of the main
 * window's actions, and run skips any action left empty. Refresh and enter share
 * session_.requestPending with the wait window: each sets it and shows the wait window, and the
 * wait window's first action clears it and re-enables Refresh. The two web views are made on
 * demand only while webUp() holds and the window exists, and onDestroy closes them along with the
 * wait window.
 */
#include "channel/CTitleDlg.h"

#include "app/MessageSend.h"
#include "controls/SkinClickSound.h"
#include "controls/SkinImage.h"
#include "dialogs/CMessageDlg.h"
#include "dialogs/CResultFindDlg.h"
#include "model/session/SessionState.h"
#include "platform/Font.h"
#include "protocol/LoginMessages.h"
#include "web/CWebWindow.h"

namespace zembla {

namespace {
constexpr Rgb kNewsBackground{235, 235, 235};
// Used by onPaint only when TitleBack.bmp gave a bitmap of width 0.
constexpr uint16_t kFallbackBack = Rgb{34, 52, 92}.to555();
constexpr uint16_t kTitleColour = Rgb{255, 255, 255}.to555();
constexpr int kTitleX = 288, kTitleY = 8;
constexpr Rect kStartPageRect = {0, 0, 80, 80};
}  // namespace

// Entry i belongs to buttons_[i]; createButtons and button(id) both rely on this order.
const std::array<CTitleDlg::ButtonSpec, 8> CTitleDlg::kButtons = {{
    {kIdReturn, ".\\image\\tbtn_return.bmp", 20, 63, "채널입장"},
    {kIdRefresh, ".\\image\\tbtn_refresh.bmp", 136, 63, "목록 갱신"},
    {kIdFind, ".\\image\\tbtn_findid.bmp", 712, 674, "ID 찾기"},
    {kIdOptions, ".\\image\\tbtn_option.bmp", 860, 8, "옵션"},
    {kIdFullScreen, ".\\image\\btn_fullscreen.bmp", 927, 5, "디스플레이"},
    {kIdExit, ".\\image\\tbtn_exit.bmp", 817, 663, "접속 종료"},
    {kIdClose, ".\\image\\btn_exit.bmp", 949, 5, "종료"},
    {kIdMinimise, ".\\image\\btn_minimize.BMP", 905, 5, "_"},
}};

CTitleDlg::CTitleDlg(Font& font, SessionState& session, MessageSink& sink, CTitleListView::Sprites sprites)
    : font_(font), session_(session), sink_(sink), list_(font, channels_, session, sprites), wait_(font) {
    // The first of the wait window's four actions clears the pending request and re-enables
    // Refresh; the other three are left empty.
    wait_.setActions({[this] {
                          session_.requestPending = 0;
                          enableRefresh();
                      },
                      nullptr, nullptr, nullptr});
}

CTitleDlg::~CTitleDlg() {
    destroy();
}

bool CTitleDlg::createScreen(Window& mainWindow) {
    if (!create(mainWindow, Rect::ofSize(0, 0, 1024, 768), false)) return false;
    loadSkinBitmap(".\\image\\TitleBack.bmp", background_);
    // A failed list stops here, so the buttons, news pane and search box are not created.
    if (!list_.createList(*this)) return false;
    createButtons();
    createNews();
    search_.create(*this, kSearchRect, true, kIdSearch);
    search_.setFont(&font_);
    search_.setMaxBytes(kSearchMaxBytes);
    return true;
}

void CTitleDlg::createButtons() {
    for (size_t i = 0; i < kButtons.size(); ++i) {
        const ButtonSpec& spec = kButtons[i];
        CMyButton& b = buttons_[i];
        // Every button gets the same 60x24 box at its table position.
        b.create(*this, Rect::ofSize(spec.x, spec.y, 60, 24), true, spec.id);
        b.setFallbackText(spec.label, &font_);
        // Silent: each command plays its own click (or none).
        b.setImage(spec.image, 4, {});
    }
}

void CTitleDlg::createNews() {
    news_.create(*this, kNewsRect, true, kIdNews);
    news_.setFont(&font_);
    news_.setBackground(kNewsBackground);
    newsBar_.create(*this, kNewsBarRect, true);
    newsBar_.loadPictures();
    // newsScroll_ wraps news_, so the bar scrolls the pane; onCommand's kIdNews case updates the
    // bar when the pane itself scrolls.
    newsBar_.attach(&newsScroll_);
}

CMyButton& CTitleDlg::button(int id) {
    for (size_t i = 0; i < kButtons.size(); ++i)
        if (kButtons[i].id == id) return buttons_[i];
    // An unknown id falls back to the first entry, the Return button, rather than failing.
    return buttons_[0];
}

void CTitleDlg::setTitleText(std::string_view title) {
    title_ = title;
    invalidate();
}

// --- The list ---------------------------------------------------------------------

void CTitleDlg::clearChannelList() {
    channels_.clear();
    // The view is refreshed at once so the old rows vanish before the new list arrives.
    list_.refresh();
}

void CTitleDlg::addChannel(const ChannelEntry& entry, std::string_view label) {
    // No repaint per row; finishChannelList refreshes the view once the batch is in.
    channels_.add(entry, label);
}

// --- Commands -----------------------------------------------------------------------

void CTitleDlg::refreshQuietly() {
    // The flag is set before the command is posted, so refresh, run later through onCommand, skips
    // its click and clears it. If that refresh returns early, the flag stays set for the next one.
    silentRefresh_ = true;
    postMessage(kMsgCommand, kIdRefresh);
}

void CTitleDlg::refresh() {
    // One request at a time, and only on the channel screen.
    if (session_.requestPending || session_.connectionState != ConnectionState::ChannelScreen) return;
    if (!silentRefresh_) SkinClickSound::play();
    silentRefresh_ = false;
    clearChannelList();
    zembla::sendMessage(sink_, session_.gameSlot, MsgChannelListRequest{});
    // Refresh stays disabled until enableRefresh or the wait window's first action turns it back
    // on.
    button(kIdRefresh).enableButton(false);
    session_.requestPending = 1;
    showWait(kDownloadingText);
}

void CTitleDlg::enterChosenChannel() {
    if (session_.requestPending || session_.connectionState != ConnectionState::ChannelScreen) return;
    SkinClickSound::play();
    const int32_t key = channels_.selectedKey();
    // A selected key of 0 sends nothing, though the click has already played.
    if (key == 0) return;
    // The key packs group and channel; ChannelList splits it back apart.
    const int16_t group = ChannelList::groupOfKey(key), channel = ChannelList::channelOfKey(key);
    if (group == session_.channelGroupId && channel == session_.channelNumber) {
        // The channel already joined: Return runs returnToLobby, which proceeds because
        // requestPending was not set here.
        postMessage(kMsgCommand, kIdReturn);
        return;
    }
    session_.requestPending = 1;
    zembla::sendMessage(sink_, session_.gameSlot, MsgChannelRequest{{}, group, channel});
    showWait(kConnectingText);
}

void CTitleDlg::returnToLobby() {
    if (session_.requestPending) return;
    SkinClickSound::play();
    // The state is set before showLobby runs, as the lobby action expects.
    session_.connectionState = ConnectionState::Lobby;
    run(actions_.showLobby);
}

void CTitleDlg::findUser() {
    SkinClickSound::play();
    const std::string& text = search_.text();
    // Empty text plays the click but sends no request.
    if (text.empty()) return;
    MsgFindUser m;
    m.search.set(text);  // at most 23 bytes
    // Both stay disabled until enableUserSearch is called with the server's answer.
    search_.enable(false);
    button(kIdFind).enableButton(false);
    zembla::sendMessage(sink_, session_.gameSlot, m);
}

void CTitleDlg::enableUserSearch() {
    search_.enable(true);
    button(kIdFind).enableButton(true);
}

void CTitleDlg::showFindUserResult(std::string_view text) {
    if (manager()) ShowFindResult(*manager(), text, font_);
}

void CTitleDlg::showWait(const char* text) {
    // The wait window needs a top-level window to sit over, and this window must still exist.
    if (Window* top = topLevel(); top && exists())
        wait_.ShowStatus(*top, CMsgDlg::kMainStatus, text, CMsgDlg::kPlain);
}

void CTitleDlg::closeWaitWindow() {
    if (wait_.exists()) wait_.closeStatus();
}

void CTitleDlg::onCommand(int id, int notifyCode, Window* from) {
    switch (id) {
        case kIdRefresh:
            refresh();
            break;
        case kIdEnter:
            enterChosenChannel();
            break;
        case kIdReturn:
            returnToLobby();
            break;
        case kIdFind:
            findUser();
            break;
        case kIdOptions:
            SkinClickSound::play();
            run(actions_.openOptions);
            break;
        case kIdFullScreen:
            run(actions_.toggleFullScreen);
            break;
        case kIdExit:
        case kIdClose:
            SkinClickSound::play();
            run(actions_.closeClient);
            break;
        case kIdMinimise:
            SkinClickSound::play();
            run(actions_.minimise);
            break;
        case kIdNews:
            if (notifyCode == CRichEdit::kNotifyScroll) newsBar_.update();
            break;
        default:
            break;
    }
    (void)from;
}

// Enter and Escape do not close the screen.
bool CTitleDlg::onKeyDown(const KeyEvent& e) {
    // Returning true consumes the keys so the screen is not closed.
    return e.key == kKeyReturn || e.key == kKeyEscape;
}

void CTitleDlg::onMouseDown(const MouseEvent& e) {
    // A left press anywhere the children do not take drags the window.
    if (e.button == kButtonLeft) beginDrag(e);
}

// --- News ---------------------------------------------------------------------------

void CTitleDlg::scrollNewsToTop() {
    news_.scrollToTop();
    newsBar_.update();
}

// --- Web views ----------------------------------------------------------------------

void CTitleDlg::showBanner(std::string_view address) {
    // Nothing happens for an empty address, without the web component, or once the window is gone.
    if (address.empty() || !webUp() || !exists()) return;
    if (!webPage_) {
        webPage_ = std::make_unique<CWebWindow>();
        if (!webPage_->open(*this, kWebRect, kIdWebPage)) {
            // A failed open drops the object, so the next banner tries to create it again.
            webPage_.reset();
            return;
        }
    }
    webPage_->navigate(address);
}

void CTitleDlg::releaseWebView() {
    if (!webPage_) return;
    webPage_->close();
    webPage_.reset();
}

void CTitleDlg::navigateStartPage(std::string_view address) {
    // The address is kept even when no view can be made; startPageAddress reports it.
    startPageAddress_ = address;
    if (!webUp() || !exists()) return;
    if (!startPage_) {
        startPage_ = std::make_unique<CWebWindow>();
        if (!startPage_->open(*this, kStartPageRect, kIdStartPage, false)) {
            startPage_.reset();
            return;
        }
    }
    startPage_->navigate(address);
}

void CTitleDlg::closeStartPage() {
    if (!startPage_) return;
    // The page is left for about:blank before the view is closed.
    startPage_->navigate("about:blank");
    startPage_->close();
    startPage_.reset();
}

void CTitleDlg::onDestroy() {
    // The web views and the wait window are torn down before the children go.
    closeStartPage();
    releaseWebView();
    closeWaitWindow();
}

// --- Painting -------------------------------------------------------------------------

void CTitleDlg::onPaint(PaintContext& ctx) {
    const Rect& b = ctx.bounds;
    // Width 0 means the bitmap did not load; the plain colour fills the area instead.
    if (background_.width() > 0)
        ctx.page.blitPage(b.left, b.top, background_);
    else
        ctx.page.fillRect(b.left, b.top, b.right - 1, b.bottom - 1, kFallbackBack);
    font_.draw(ctx.page, b.left + kTitleX, b.top + kTitleY, title_, kTitleColour);
}

}  // namespace zembla
