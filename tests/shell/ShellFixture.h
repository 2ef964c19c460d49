// A UI host with the main window built from fake screens and a sink that
// writes down connections and messages, in a fresh program folder holding
// the start-up sprites and the loading window's pictures.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../dialogs/BmpBytes.h"
#include "../platform/TempFolder.h"
#include "FakeScreens.h"
#include "app/CClientDlg.h"
#include "app/MessageSend.h"
#include "app/SharedSprites.h"
#include "model/session/SessionState.h"
#include "net/MessageHeader.h"
#include "platform/Font.h"
#include "platform/PathTranslator.h"
#include "platform/UiHost.h"
#include "spritewriter/SpriteWriter.h"

namespace zembla::test {

// Records every connect, send and close instead of touching the network.
class FakeSink : public MessageSink {
  public:
    struct Sent {
        int slot;
        int signal;
        std::vector<uint8_t> bytes;
    };
    std::vector<std::pair<std::string, int>> connects;
    std::vector<Sent> sent;
    std::vector<int> closed;
    int nextSlot = 0;
    // Slots are handed out 0, 1, 2 in connect order, so the first connection, to the master, gets
    // 0.
    int connect(const std::string& host, int port) override {
        connects.emplace_back(host, port);
        return nextSlot++;
    }
    // Copies the header from the front of the buffer to file the message under its signal, and
    // keeps the whole buffer for size checks.
    void send(int slot, const uint8_t* bytes, int length) override {
        MessageHeader h;
        std::memcpy(&h, bytes, sizeof h);
        sent.push_back({slot, h.signal, std::vector<uint8_t>(bytes, bytes + length)});
    }
    void close(int slot) override { closed.push_back(slot); }
    // drop is recorded exactly like close, so the two can't be told apart in closed.
    void drop(int slot) override { closed.push_back(slot); }
    std::string localAddress(int) const override { return "127.0.0.1"; }
    int localPort(int) const override { return 40000; }
    std::string hostAddress() const override { return "127.0.0.1"; }
    // Number of sent messages with the given signal, in any slot.
    int count(int signal) const {
        int n = 0;
        for (const auto& s : sent) n += s.signal == signal;
        return n;
    }
};

// Writes the bytes in binary mode; the result is the stream's state after the write.
inline bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(f);
}

class ShellFixture : public ::testing::Test {
  protected:
    TempFolder folder{"zembla-shell"};
    // The working folder before the test, restored in TearDown.
    std::string oldFolder = std::filesystem::current_path().string();
    UiHost host;
    std::unique_ptr<Font> font = Font::open("굴림", 12);
    SessionState session;
    FakeChannel channel;
    FakeLobby lobby;
    FakeRoom room;
    FakeWeb web;
    FakeSink sink;
    SharedSprites sprites;
    std::vector<std::string> messages;  // texts of the message boxes shown
    std::vector<std::string> captions;
    std::function<void(std::string_view)> onMessageBox;  // runs while a box is "up"
    std::string title;                                   // the window's title as last shown
    std::set<std::string> missingSprites;                // start-up files not written
    // The only clock timers see. It starts at 1000 ms and moves only through advance.
    uint64_t clockMs = 1000;
    std::unique_ptr<CClientDlg> main;

    void SetUp() override {
        lobby.session = &session;
        lobby.now = std::time(nullptr);
        ASSERT_TRUE(font) << "the Nanum fonts must be installed";
        ASSERT_FALSE(folder.path().empty());
        // Changing into the temporary folder before the path cache is forgotten makes relative
        // paths such as "data/" resolve inside it.
        ASSERT_EQ(chdir(folder.path().c_str()), 0);
        PathTranslator::instance().forget();
        ASSERT_TRUE(host.start({"test", 1, true})) << host.lastError();
        // Timers read clockMs instead of real time, so a test decides exactly when each one is
        // due.
        host.loop().setTimerClock([this] { return clockMs; });
        ::setenv("QVENV_CommonPath", ZEMBLA_BUILD_DIR, 1);
        session.serverAddress = "127.0.0.1";
        session.serverPort = 9100;
        session.authCookie = "auth";
        session.dataCookie = "data";
    }
    void TearDown() override {
        // The main window is destroyed while the temporary folder is still current, before
        // changing back.
        main.reset();
        ASSERT_EQ(chdir(oldFolder.c_str()), 0);
        PathTranslator::instance().forget();
    }

    // The start-up sprites (one small frame each) and the loading window's pictures.
    void writeProgramFolder() {
        std::filesystem::create_directories("data");
        std::filesystem::create_directories("image");
        SpriteWriter w;
        // Every start-up sprite is a single 2x2 frame in the same colour.
        w.addFrame(2, 2, {0x7C00, 0x7C00, 0x7C00, 0x7C00});
        const std::vector<uint8_t> sprite = w.write();
        for (const char* name : SharedSprites::kStartupFiles)
            if (!missingSprites.count(name)) ASSERT_TRUE(writeBytes(std::string("data/") + name, sprite));
        ASSERT_TRUE(writeBytes("image/MsgDlg_Loading.bmp", solidBmp(300, 215, {80, 80, 80})));
        ASSERT_TRUE(writeBytes("image/MsgDlg_LoadingBar.bmp", solidBmp(272, 12, {255, 0, 0})));
        ASSERT_TRUE(writeBytes("image/msgdlg_back.bmp", solidBmp(300, 120, {80, 80, 80})));
    }

    CClientDlg::Wiring wiring() {
        CClientDlg::Wiring w;
        w.channel = &channel;
        w.lobby = &lobby;
        w.gameRoom = &room;
        ClientServices& p = w.services;
        p.sprites = &sprites;
        p.web = &web;
        p.sink = &sink;
        p.setWindowTitle = [this](std::string_view t) { title = t; };
        p.messageBox = [this](std::string_view text, std::string_view caption, MessageIcon) {
            messages.emplace_back(text);
            captions.emplace_back(caption);
            // Runs while the box is "up", so a test can look at the loading bar at the moment of
            // the message.
            if (onMessageBox) onMessageBox(text);
        };
        return w;
    }

    // Builds the main window and runs its start (not its loop).
    bool start() {
        // The folder is written again on each start, which lets a test change missingSprites
        // between starts.
        writeProgramFolder();
        main = std::make_unique<CClientDlg>(host.windows(), *font, session, wiring());
        // A failed create returns false without running OnInitDialog.
        if (!main->create(host.windows().desktop(),
                          Rect::ofSize(0, 0, CClientDlg::kWidth, CClientDlg::kHeight), false))
            return false;
        const bool ok = main->OnInitDialog();
        // Runs anything the start queued before the result is returned.
        host.loop().drain();
        return ok;
    }

    // Moves the timer clock on and lets every timer due run.
    void advance(uint64_t ms) {
        // Moving the clock first lets drain fire every timer whose time has now come, as often as
        // each is due.
        clockMs += ms;
        host.loop().drain();
    }

    // A logged-in client in the lobby, game server on slot 1.
    void loggedIn() {
        ASSERT_TRUE(start());
        // Game on slot 1 and master slot -1, the slots a finished log-in leaves.
        session.gameSlot = 1;
        session.masterSlot = -1;
        // The steps that follow the log-in, in order: loading window closed, hour timer started,
        // window placed, then the lobby entered.
        main->closeLoadingWindow();
        main->startHourTimer();
        main->placeAfterLogin();
        main->enterLobbyAfterLogin();
        host.loop().drain();
    }
};

}  // namespace zembla::test
