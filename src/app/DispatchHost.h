// DispatchHost: what the shell itself does for the handlers — message boxes,
// the connection-progress window, the intro, the close path, the timers, the
// screen switch after a log-in, the user's options and the announcement
// dialogs. The main window implements it; tests record the calls.
//
// Features do not add to it: a feature's handlers talk to the feature's own
// narrow view (channel/ChannelView.h, lobby/LobbyView.h …).
//
// Texts are UTF-8. Methods that show a modal window return when the user has
// closed it; a modal window runs a nested loop, so further messages may be
// dispatched before it returns.
#pragma once

#include <ctime>
#include <string_view>

namespace zembla {

class DispatchHost {
  public:
    virtual ~DispatchHost() = default;

    // The local calendar time now, in seconds (the server-clock offset is
    // measured against it).
    virtual std::time_t now() const = 0;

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
    // ConnectionState::Lobby and the lobby screen (which greets the user and
    // asks for its lists).
    virtual void enterLobbyAfterLogin() = 0;
    // Loads the user's options (the section of his id) and applies them.
    virtual void loadAndApplyUserSettings(std::string_view userId) = 0;
    // The chat history kept for bad-user reports.
    virtual void appendReportLog(std::string_view line) = 0;

    // The server notice dialog (modal).
    virtual void showNoticeDialog(std::string_view text) = 0;
    // The what's-new dialog (modal; it may skip itself on a day marked
    // "오늘 하루 안보기").
    virtual void showWhatsNew(std::string_view text) = 0;
    // The event announcement dialog (modal; it may skip itself likewise).
    virtual void showEventDialog() = 0;
};

}  // namespace zembla
