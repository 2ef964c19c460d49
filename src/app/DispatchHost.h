// DispatchHost: everything the message dispatcher asks of the main window and
// its screens. The main window implements it; tests record the calls.
//
// Each method is one action that a received message causes. The dispatcher
// decides when (state, slot, order); the host only carries the action out.
// Texts are UTF-8. Ids are passed as the bytes received (CP949), as the
// session state keeps them.
//
// Methods that show a modal window return when the user has closed it; the
// dispatcher relies on that to show one refusal box and one notice box at a
// time. A modal window runs a nested loop, so further messages may be
// dispatched before it returns.
#pragma once

#include <cstdint>
#include <ctime>
#include <string_view>

#include "gfx/Rgb.h"
#include "protocol/LoginRecords.h"

namespace zembla {

class DispatchHost {
  public:
    virtual ~DispatchHost() = default;

    // --- Clock ---------------------------------------------------------------
    // The local calendar time now, in seconds (the server-clock offset is
    // measured against it).
    virtual std::time_t now() const = 0;

    // --- Main window -----------------------------------------------------------
    // A modal message box of the main window with the text; returns when closed.
    virtual void showMessageBox(std::string_view text) = 0;
    // The close path will not ask the user (the main window's quitNow).
    virtual void setNoConfirmation() = 0;
    // The main window's quit request (OnCancel).
    virtual void runClosePath() = 0;
    // The connection-progress window (start-up status window A): its Cancel,
    // which while connecting ends the client through the close path.
    virtual void cancelConnectionProgress() = 0;
    // The same window closed with its OK action: the log-in went through.
    virtual void closeConnectionProgress() = 0;
    // Timer 41325, every hour: the play-time reminder.
    virtual void startHourlyTimer() = 0;
    // Hides the main window, moves it to its remembered rectangle, centres
    // it, shows it and brings it to the top.
    virtual void placeMainWindowAfterLogin() = 0;
    // The intro animation window, shown while the rest of the log-in runs.
    virtual void showIntro() = 0;
    virtual void closeIntro() = 0;
    // Resets the match object for a fresh start.
    virtual void resetGame() = 0;
    // ConnectionState 3, the lobby with its welcome lines, and the lobby's
    // requests for its room and user lists.
    virtual void enterLobbyAfterLogin() = 0;
    // Loads the user's options (the section of his id) and applies them.
    virtual void loadAndApplyUserSettings(std::string_view userId) = 0;
    // The game room's banner view shows this address.
    virtual void setRoomBanner(std::string_view url) = 0;
    // Base address of the web profile window (the user's id is appended to it).
    virtual void setWebProfileBase(std::string_view url) = 0;
    // The channel screen's start-page view goes to this address.
    virtual void navigateStartPage(std::string_view url) = 0;

    // --- Channel screen --------------------------------------------------------
    virtual void enableChannelRefresh() = 0;
    virtual void clearChannelList() = 0;
    // One channel with its label ("group-number", or empty).
    virtual void addChannel(const ChannelEntry& entry, std::string_view label) = 0;
    // The list has all its channels: let it redraw.
    virtual void finishChannelList() = 0;
    // The "downloading the list" message window, if open.
    virtual void closeChannelDownloadingWindow() = 0;
    // The "connecting to the channel" message window, if open.
    virtual void closeChannelConnectingWindow() = 0;
    // The search field and the find button take input again.
    virtual void enableUserSearch() = 0;
    // The find-user result dialog (modal) with the text.
    virtual void showFindUserResult(std::string_view text) = 0;
    // The news pane: emptied, written, scrolled back to its first line.
    virtual void clearNews() = 0;
    virtual void appendNews(std::string_view text, Rgb colour) = 0;
    virtual void scrollNewsToTop() = 0;

    // --- Chat panes and logs ---------------------------------------------------
    virtual void appendLobbyChat(std::string_view line, Rgb colour) = 0;
    virtual void appendRoomChat(std::string_view line, Rgb colour) = 0;
    // The chat history kept for bad-user reports.
    virtual void appendReportLog(std::string_view line) = 0;

    // --- Announcements ---------------------------------------------------------
    // The server notice dialog (modal).
    virtual void showNoticeDialog(std::string_view text) = 0;
    // The what's-new dialog (modal; it may skip itself on a day marked
    // "오늘 하루 안보기").
    virtual void showWhatsNew(std::string_view text) = 0;
    // The event announcement dialog (modal; it may skip itself likewise).
    virtual void showEventDialog() = 0;
    // The play screen records the tick count now and draws its short
    // point-gained effect.
    virtual void showPointGained() = 0;
};

}  // namespace zembla
