// CClientApp: the start of the process. It makes sure only one client runs,
// refuses to start without valid launch parameters, stores them in the
// session state, makes the program's folder the current folder and runs the
// main window until it closes. Every path ends with InitInstance returning
// false: the process then ends.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/session/SessionState.h"

namespace zembla {

class RunParamLibrary;
class SingleInstance;
class EventLoop;
struct LaunchParameters;

// What the start shows and opens. The default forms show the program's own
// dialogs; tests read the texts instead.
class StartPrompts {
  public:
    virtual ~StartPrompts() = default;
    // The program's own modal message dialog.
    virtual void messageDialog(std::string_view text) = 0;
    // A plain message box of the application.
    virtual void messageBox(std::string_view text) = 0;
    // A Yes/No message box; true for Yes.
    virtual bool askYesNo(std::string_view text) = 0;
    // Opens a web address in the user's browser.
    virtual void openAddress(std::string_view address) = 0;
};

class CClientApp {
  public:
    static constexpr const char* kInstanceName = "BrevikMutex";
    // The portal's entry page for this game; the environment variable
    // ZEMBLA_ENTRY_PAGE replaces it.
    static constexpr const char* kDefaultEntryPage = "http://zembla.quillon.com/";

    struct Options {
        std::string instanceFolder;  // where the single-instance lock lives ("" = the user's runtime folder)
        // Runs the main window once the start has passed every check (the
        // program's entry point builds it; returns when the window has closed).
        std::function<void()> runMainWindow;
        // Brings the running client forward when a second copy asks.
        std::function<void()> activate;
        // Reads the launch parameters; by default the module reads this
        // process's own (tests hand it theirs).
        std::function<int(RunParamLibrary&, LaunchParameters&)> readLaunchParameters;
    };

    CClientApp(EventLoop& loop, StartPrompts& prompts, SessionState& session, RunParamLibrary& params,
               Options options);
    ~CClientApp();

    // The whole start; always false.
    bool InitInstance(int argc, char** argv);

    // Whether the command line holds a plain argument (not a switch).
    static bool hasPlainArgument(int argc, char** argv);
    static std::string entryPage();
    // Whether the start entered an installation's share folder (the game's
    // files are read-only there and each user's own go to the user's folders).
    bool installed() const { return installed_; }

  private:
    bool takeInstance();
    bool readParameters();
    void defaultModuleFolder(const std::string& programFolder);
    void enterGameFolder(const std::string& programFolder);

    EventLoop& loop_;
    StartPrompts& prompts_;
    SessionState& session_;
    RunParamLibrary& params_;
    Options options_;
    bool installed_ = false;
    std::unique_ptr<SingleInstance> instance_;
};

}  // namespace zembla
