// The main window's start: every start-up sprite loaded under the loading
// bar, the screens and the socket window made, up to the invisible window
// waiting for the master server. Reads the generated game files of the build
// (the "assets" target); without them it reports nothing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "app/CClientDlg.h"
#include "app/MessageSend.h"
#include "app/SharedSprites.h"
#include "model/session/SessionState.h"
#include "platform/Font.h"
#include "platform/PathTranslator.h"
#include "platform/UiHost.h"

namespace zembla {
namespace {

// Connections that open nowhere: the start measured without the network.
class NullSink final : public MessageSink {
  public:
    int connect(const std::string&, int) override { return 0; }
    void send(int, const uint8_t*, int) override {}
    void close(int) override {}
    void drop(int) override {}
    std::string localAddress(int) const override { return {}; }
    int localPort(int) const override { return 0; }
    std::string hostAddress() const override { return {}; }
};

void BM_StartUpToTheWaitingWindow(benchmark::State& state) {
    const std::string game = std::string(ZEMBLA_BUILD_DIR) + "/game";
    if (!std::filesystem::exists(game + "/data/GameBack.spr")) {
        state.SkipWithError("no generated game files: build the assets target first");
        return;
    }
    const std::string old = std::filesystem::current_path().string();
    if (chdir(game.c_str()) != 0) return;
    ::setenv("QVENV_CommonPath", ZEMBLA_BUILD_DIR, 1);
    PathTranslator::instance().forget();
    UiHost host;
    std::unique_ptr<Font> font = Font::open("굴림", 12);
    if (!font || !host.start({"bench", 1, false})) {
        state.SkipWithError("no font or no video");
        return;
    }
    NullSink sink;
    for (auto _ : state) {
        SharedSprites sprites;
        SessionState session;
        CClientDlg::Wiring wiring;
        wiring.services.sprites = &sprites;
        wiring.services.sink = &sink;
        wiring.services.messageBox = [](std::string_view, std::string_view, MessageIcon) {};
        CClientDlg main(host.windows(), *font, session, wiring);
        main.create(host.windows().desktop(), Rect::ofSize(0, 0, 1024, 768), false);
        benchmark::DoNotOptimize(main.OnInitDialog());
        host.paintNow();
    }
    (void)chdir(old.c_str());
}
// The reference: the same 51 files only read into memory.
void BM_ReadingTheSpriteFilesOnly(benchmark::State& state) {
    const std::string data = std::string(ZEMBLA_BUILD_DIR) + "/game/data/";
    if (!std::filesystem::exists(data + "GameBack.spr")) {
        state.SkipWithError("no generated game files: build the assets target first");
        return;
    }
    std::vector<char> bytes;
    for (auto _ : state) {
        for (const char* name : SharedSprites::kStartupFiles) {
            std::ifstream f(data + name, std::ios::binary | std::ios::ate);
            bytes.resize(size_t(f.tellg()));
            f.seekg(0);
            f.read(bytes.data(), std::streamsize(bytes.size()));
            benchmark::DoNotOptimize(bytes.data());
        }
    }
}
BENCHMARK(BM_ReadingTheSpriteFilesOnly)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_StartUpToTheWaitingWindow)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
}  // namespace zembla

BENCHMARK_MAIN();
