/*
 * Forwards the dispatcher's host calls to the main dialog and to the screens it has wired. The
 * lobby, the channel screen and the game room are reached through pointers in wiring() that may be
 * null, and a call for an absent screen is dropped without notice. Announcements go to the
 * announcement service when there is one, else to the message dialog. The intro is played through
 * the services' playIntro callable. Message boxes use the main dialog's showMessage, with a
 * caption and icon chosen per call.
 */
#include "app/ClientDispatchHost.h"

#include "app/CClientDlg.h"
#include "dialogs/CMessageDlg.h"

namespace zembla {

ClientDispatchHost::ClientDispatchHost(CClientDlg& main) : main_(main) {}

std::time_t ClientDispatchHost::now() const {
    // Wall-clock seconds from the C library.
    return std::time(nullptr);
}

void ClientDispatchHost::showMessageBox(std::string_view text) {
    main_.showMessage(text, "", MessageIcon::None);
}

void ClientDispatchHost::setNoConfirmation() {
    main_.setNoConfirmation();
}
void ClientDispatchHost::runClosePath() {
    // Closing goes through the dialog's own cancel path.
    main_.OnCancel();
}
void ClientDispatchHost::cancelConnectionProgress() {
    main_.cancelLoadingWindow();
}
void ClientDispatchHost::closeConnectionProgress() {
    main_.closeLoadingWindow();
}
void ClientDispatchHost::startHourlyTimer() {
    main_.startHourTimer();
}
void ClientDispatchHost::placeMainWindowAfterLogin() {
    main_.placeAfterLogin();
}

void ClientDispatchHost::showIntro() {
    // An empty playIntro means no intro is played.
    const auto& play = main_.services().playIntro;
    if (!play) return;
    LobbyScreenView* lobby = main_.wiring().lobby;
    // The intro covers the lobby when its window exists, else the main dialog's screen rectangle.
    play(lobby && lobby->window().exists() ? lobby->window().screenRect() : main_.screenRect());
}

void ClientDispatchHost::resetGame() {
    if (auto* room = main_.wiring().gameRoom) room->resetGame();
}

void ClientDispatchHost::enterLobbyAfterLogin() {
    main_.enterLobbyAfterLogin();
}

void ClientDispatchHost::loadAndApplyUserSettings(std::string_view userId) {
    // The user's settings are read first, then applied through this host.
    main_.settings().loadSettings(userId);
    main_.settings().applySettings(userId, *this);
}

void ClientDispatchHost::setRoomBanner(std::string_view url) {
    if (auto* room = main_.wiring().gameRoom) room->setBanner(url);
}

// --- Channel screen -------------------------------------------------------------

namespace {
// Runs the action on the channel screen when there is one.
template <class Action>
void onChannel(CClientDlg& main, Action action) {
    // The action runs only when a channel screen is wired; otherwise the call has no effect.
    if (ChannelScreenView* channel = main.wiring().channel) action(*channel);
}
}  // namespace

void ClientDispatchHost::navigateStartPage(std::string_view url) {
    onChannel(main_, [&](ChannelScreenView& c) { c.navigateStartPage(url); });
}
void ClientDispatchHost::clearNews() {
    // News uses the chat pane interface: lines are cleared or appended with a colour.
    onChannel(main_, [&](ChannelScreenView& c) { c.newsPane().clearChat(); });
}
void ClientDispatchHost::appendNews(std::string_view text, Rgb colour) {
    onChannel(main_, [&](ChannelScreenView& c) { c.newsPane().appendChat(text, colour); });
}
void ClientDispatchHost::scrollNewsToTop() {
    onChannel(main_, [&](ChannelScreenView& c) { c.scrollNewsToTop(); });
}

// --- Chat panes -------------------------------------------------------------------

void ClientDispatchHost::appendLobbyChat(std::string_view line, Rgb colour) {
    if (auto* lobby = main_.wiring().lobby) lobby->chatPane().appendChat(line, colour);
}

void ClientDispatchHost::appendRoomChat(std::string_view line, Rgb colour) {
    if (auto* room = main_.wiring().gameRoom) room->chatPane().appendChat(line, colour);
}

void ClientDispatchHost::appendReportLog(std::string_view line) {
    // The report log takes every line, whichever screens are wired.
    main_.reportLog().add(line);
}

// --- Announcements ----------------------------------------------------------------

void ClientDispatchHost::showNoticeDialog(std::string_view text) {
    if (auto* a = main_.services().announcements)
        a->showNotice(text);
    else
        showInMessageDialog(text);
}

void ClientDispatchHost::showWhatsNew(std::string_view text) {
    if (auto* a = main_.services().announcements)
        a->showWhatsNew(text);
    else
        showInMessageDialog(text);
}

// Until the announcement windows exist, their texts show in the message dialog.
void ClientDispatchHost::showInMessageDialog(std::string_view text) {
    // Uses the main dialog's window manager and font.
    ShowMessage(main_.windows(), text, &main_.font());
}

void ClientDispatchHost::showEventDialog() {
    // There is no fallback here: without the service the event dialog is not shown.
    if (auto* a = main_.services().announcements) a->showEvent();
}

void ClientDispatchHost::showPointGained() {
    if (auto* room = main_.wiring().gameRoom) room->showPointGained();
}

// --- Settings ---------------------------------------------------------------------

bool ClientDispatchHost::soundEffectsOn() const {
    // Sound settings read and write the sound service directly, without any screen.
    return main_.services().sound->effectsOn();
}
void ClientDispatchHost::setSoundEffectsOn(bool on) {
    main_.services().sound->setEffectsOn(on);
}
bool ClientDispatchHost::musicOn() const {
    return main_.services().sound->musicOn();
}
void ClientDispatchHost::setMusicOn(bool on) {
    main_.services().sound->setMusicOn(on);
}

void ClientDispatchHost::showNotice(std::string_view text, std::string_view caption) {
    // Notices carry a caption and the information icon, unlike showMessageBox's untitled box with
    // no icon.
    main_.showMessage(text, caption, MessageIcon::Information);
}

void ClientDispatchHost::enterFullScreenSilently() {
    if (auto* lobby = main_.wiring().lobby) lobby->enterFullScreenSilently();
}

void ClientDispatchHost::tickRefuseInvitations() {
    // Both ticks go to the lobby only and are skipped when no lobby is wired.
    if (auto* lobby = main_.wiring().lobby) lobby->tickRefuseInvitations();
}

void ClientDispatchHost::tickRefuseWhispers() {
    if (auto* lobby = main_.wiring().lobby) lobby->tickRefuseWhispers();
}

}  // namespace zembla
