// What the socket tests share: a loopback listener, wire messages as a server
// sends them, a recording stand-in for the main window's actions, and a main
// window that records what the dispatcher would receive.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CSockMan.h"
#include "app/ReceivedMessage.h"
#include "app/ShellActions.h"
#include "net/MessageHeader.h"
#include "net/MessageWriter.h"
#include "net/Scrambler.h"
#include "platform/Clock.h"
#include "platform/EventLoop.h"
#include "platform/Window.h"
#include "platform/WindowManager.h"
#include "support/LoopbackListener.h"

namespace zembla::test {

// A scrambled message as a server puts it on the wire.
inline std::vector<uint8_t> wireMessage(int16_t signal, const std::string& body, uint16_t keyIndex = 7) {
    MessageWriter w;
    w.start(signal);
    if (!body.empty()) w.append(body.data(), static_cast<int>(body.size()));
    std::vector<uint8_t> bytes(w.data(), w.data() + w.length());
    std::memcpy(bytes.data() + offsetof(MessageHeader, keyIndex), &keyIndex, sizeof keyIndex);
    Scrambler::scramble(bytes.data(), bytes.size());
    return bytes;
}

inline void writeAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

struct RecordingShell : ShellActions {
    std::vector<std::string> log;  // every call, in order
    std::vector<std::string> texts;
    bool quitNowFlag = false;
    bool closingFlag = false;

    void showMessage(std::string_view text, std::string_view caption, MessageIcon) override {
        texts.emplace_back(text);
        log.push_back("message:" + std::string(caption));
    }
    void cancelMainWindow() override { log.push_back("cancel"); }
    void switchToChannel() override { log.push_back("channel"); }
    void enableStatusCancel() override { log.push_back("statusCancel"); }
    void closeStatusWindow() override { log.push_back("closeStatus"); }
    void postQuit() override { log.push_back("postQuit"); }
    bool quitNow() const override { return quitNowFlag; }
    void setQuitNow() override {
        quitNowFlag = true;
        log.push_back("quitNow");
    }
    bool closing() const override { return closingFlag; }
};

// Stands in for the main window: records each message 1524 with its body
// unscrambled, and runs an optional action inside the call.
struct DispatcherWindow : Window {
    struct Got {
        int slot;
        int signal;
        int length;
        bool verified;
        std::string body;
    };
    std::vector<Got> got;
    std::function<void(const ReceivedMessage&)> inside;

    intptr_t onMessage(const WindowMessage& m) override {
        if (m.id != kMsgReceived) return 0;
        auto* msg = reinterpret_cast<ReceivedMessage*>(m.wparam);
        const bool ok = Scrambler::unscramble(msg->data, static_cast<size_t>(msg->length));
        got.push_back(
            {msg->slot, msg->signal, msg->length, ok,
             std::string(reinterpret_cast<char*>(msg->data) + kHeaderSize, msg->length - kHeaderSize)});
        if (inside) inside(*msg);
        return 0;
    }
};

// A loop with its windows, a socket table and a listener; the derived
// fixture decides where the table's notifications go.
class SockFixture : public ::testing::Test {
  protected:
    EventLoop loop;
    WindowManager windows{loop};
    RecordingShell shell;
    CSockMan sockets;
    Listener server;
    std::vector<int> peers;

    ~SockFixture() override {
        for (int fd : peers) ::close(fd);
    }
    template <class Cond>
    bool pumpUntil(Cond cond) {
        const uint64_t end = steadyMilliseconds() + 3000;
        while (!cond()) {
            if (steadyMilliseconds() > end) return false;
            loop.pumpOnce(10);
        }
        return true;
    }
    // Connects a slot, accepts it and waits until it is connected; the peer.
    int open(int& slot) {
        slot = sockets.connect("127.0.0.1", server.port);
        EXPECT_GE(slot, 0);
        const int peer = server.accept();
        peers.push_back(peer);
        EXPECT_TRUE(pumpUntil([&] { return sockets.socketAt(slot)->localPort() != 0; }));
        return peer;
    }
    void closePeer(int fd) {
        std::erase(peers, fd);
        ::close(fd);
    }
    bool waitForSlotEmpty(int slot) {
        return pumpUntil([&] { return sockets.socketAt(slot) == nullptr; });
    }
};

}  // namespace zembla::test
