// ShellActions: what the socket window asks of the main window when a
// connection is lost or cannot be opened — a message box, switching screens,
// ending the client — without depending on the main window itself.
#pragma once

#include <string_view>

namespace zembla {

enum class MessageIcon { None, Information, Warning };

class ShellActions {
  public:
    // A modal message box of the main window (texts in UTF-8).
    virtual void showMessage(std::string_view text, std::string_view caption, MessageIcon icon) = 0;
    // The main window's cancel: ends the client.
    virtual void cancelMainWindow() = 0;
    virtual void switchToChannel() = 0;
    // Lets the user leave the start-up status window, if it exists.
    virtual void enableStatusCancel() = 0;
    // Closes the start-up status window, which ends the client.
    virtual void closeStatusWindow() = 0;
    // Asks the UI thread's loop to end.
    virtual void postQuit() = 0;
    // The main window is quitting on its own (no message should be shown).
    virtual bool quitNow() const = 0;
    virtual void setQuitNow() = 0;
    // The main window is being closed by the user.
    virtual bool closing() const = 0;

  protected:
    ~ShellActions() = default;
};

}  // namespace zembla
