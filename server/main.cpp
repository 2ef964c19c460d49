// zembla-server: the master server, two game servers and the portal's web
// pages of the local play environment, in one process.
#include <csignal>
#include <cstdio>
#include <string>

#include "core/ServerCore.h"
#include "core/ServerOptions.h"

namespace {

void onStopSignal(int) {
    zembla::ServerCore::requestStop();
}

void installSignals() {
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no restart: poll returns at once
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace

int main(int argc, char** argv) {
    zembla::ServerOptions options;
    bool help = false;
    std::string error;
    if (!zembla::ServerOptions::parse(argc, argv, options, help, error)) {
        std::fprintf(stderr, "zembla-server: %s\n%s", error.c_str(), zembla::ServerOptions::helpText());
        return 2;
    }
    if (help) {
        std::fputs(zembla::ServerOptions::helpText(), stdout);
        return 0;
    }
    installSignals();
    zembla::ServerCore server(options);
    if (!server.start(error)) {
        std::fprintf(stderr, "zembla-server: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", server.portsLine().c_str());
    std::fflush(stdout);
    server.run();
    std::printf("stopped\n");
    return 0;
}
