/*
 * Runs the client's start in a fixed order: take the single-instance lock, require a plain
 * argument, set the module folder variable if it is unset, read the launch parameters into the
 * session, enter the game folder, ignore SIGPIPE, then run the main window through the options'
 * callback. InitInstance returns false on every path, also after that callback returns. Each
 * refusal shows a prompt or message box before returning.
 */
#include "app/CClientApp.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "app/RunParamLibrary.h"
#include "platform/EventLoop.h"
#include "platform/InstallLayout.h"
#include "platform/SingleInstance.h"

namespace zembla {

CClientApp::CClientApp(EventLoop& loop, StartPrompts& prompts, SessionState& session, RunParamLibrary& params,
                       Options options)
    : loop_(loop), prompts_(prompts), session_(session), params_(params), options_(std::move(options)) {}

CClientApp::~CClientApp() = default;

bool CClientApp::InitInstance(int argc, char** argv) {
    if (!takeInstance()) return false;
    // The anti-automation check, the crash reporter and the portal's game
    // switcher are not part of this client.
    if (!hasPlainArgument(argc, argv)) {
        if (prompts_.askYesNo("이 프로그램은 Quillon 홈페이지에서\n실행해야만 올바르게 작동합니다.\n"
                              "지금 홈페이지로 이동하시겠습니까?"))
            prompts_.openAddress(entryPage());
        return false;
    }
    // The program folder is worked out from argv[0] before the working folder changes below.
    const std::string program = InstallLayout::programFolder(argc > 0 && argv[0] ? argv[0] : "");
    defaultModuleFolder(program);
    if (!readParameters()) return false;
    enterGameFolder(program);
    // Sockets need no start; a peer closing a connection must not end the process.
    ::signal(SIGPIPE, SIG_IGN);
    if (options_.runMainWindow) options_.runMainWindow();
    return false;
}

bool CClientApp::takeInstance() {
    instance_ = std::make_unique<SingleInstance>(kInstanceName, options_.instanceFolder);
    // AlreadyRunning wakes the running copy and gives up. First keeps instance_ alive and listens,
    // so a later start can activate this one.
    switch (instance_->acquire()) {
        case SingleInstance::Outcome::AlreadyRunning:
            instance_->activateRunning();
            instance_.reset();
            prompts_.messageDialog("이미 다른 프로그램이 실행중입니다");
            return false;
        case SingleInstance::Outcome::First:
            instance_->listen(loop_, [this] {
                if (options_.activate) options_.activate();
            });
            return true;
        case SingleInstance::Outcome::Failed:
            // Without a lock folder the client still runs.
            return true;
    }
    return true;
}

bool CClientApp::readParameters() {
    LaunchParameters p;
    // The options' reader, when given, replaces the library's own.
    const int code = options_.readLaunchParameters ? options_.readLaunchParameters(params_, p)
                                                   : params_.readLaunchParameters(p);
    if (code != kRunParamSuccess) {
        prompts_.messageBox(launchFailureMessage(params_, code));
        return false;
    }
    // The session is filled before the refusal check, so a refused start still leaves these values
    // set.
    session_.serverAddress = p.serverAddress;
    session_.serverPort = p.serverPort;
    session_.authCookie = p.authCookie;
    session_.dataCookie = p.dataCookie;
    session_.cpCookie = p.cpCookie;
    session_.spareParam = p.spareParam;
    session_.groupNumber = p.groupNumber;
    const LaunchRefusal refusal = checkLaunchParameters(p);
    if (refusal != LaunchRefusal::None) {
        prompts_.messageBox(launchRefusalMessage(refusal));
        return false;
    }
    return true;
}

// The modules' variable, when unset, names an installation's module folder.
void CClientApp::defaultModuleFolder(const std::string& programFolder) {
    const char* common = std::getenv(RunParamLibrary::kEnvironmentVariable);
    // A non-empty value that is already set wins; an empty one is replaced.
    if (common && *common) return;
    const std::string folder = InstallLayout::moduleFolder(programFolder);
    if (!folder.empty()) ::setenv(RunParamLibrary::kEnvironmentVariable, folder.c_str(), 1);
}

// A folder that cannot be entered does not stop the start.
void CClientApp::enterGameFolder(const std::string& programFolder) {
    if (programFolder.empty()) return;
    const std::string game = InstallLayout::gameFolder(programFolder);
    // installed_ is true only when the game folder differs from the program folder.
    installed_ = game != programFolder;
    (void)::chdir(game.c_str());
}

bool CClientApp::hasPlainArgument(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (argv[i] && argv[i][0] != '-' && argv[i][0] != '/' && argv[i][0] != '\0') return true;
    return false;
}

std::string CClientApp::entryPage() {
    const char* page = std::getenv("ZEMBLA_ENTRY_PAGE");
    // ZEMBLA_ENTRY_PAGE, when set and non-empty, overrides the default page.
    return page && *page ? page : kDefaultEntryPage;
}

}  // namespace zembla
