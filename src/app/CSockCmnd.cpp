#include "app/CSockCmnd.h"

#include "app/CDataSock.h"
#include "app/CSockMan.h"
#include "app/ReceivedMessage.h"
#include "app/ShellActions.h"
#include "model/session/SessionState.h"
#include "platform/WindowManager.h"

namespace zembla {

namespace {

constexpr const char* kCaption = "알림";
constexpr const char* kMasterLost = "메인 서버와의 접속이 끊어졌습니다";
constexpr const char* kGameLost = "게임 서버와의 접속이 끊어졌습니다";
constexpr const char* kMasterFailed = "메인 서버와 접속이 실패하였습니다";
constexpr const char* kGameFailed = "메인 서버와 접속이 실패하였습니다.\n다른 서버를 이용하여 주십시오.";
constexpr const char* kChannelMoveFailed = "채널 이동에 실패하였습니다";

// What the cutting loop needs to hand a message on and to notice that the
// dispatcher closed or replaced the connection meanwhile.
struct CutContext {
    Window* mainWindow;
    CSockMan* sockets;
    int slot;
    uint32_t id;
};

}  // namespace

CSockCmnd::CSockCmnd(SessionState& session, CSockMan& sockets, ShellActions& shell)
    : session_(session), sockets_(sockets), shell_(shell) {}

CSockCmnd::~CSockCmnd() {
    destroy();
}

bool CSockCmnd::open(Window& mainWindow) {
    if (!create(mainWindow, Rect{}, false, kControlId)) {
        return false;
    }
    sockets_.setNotifyWindow(manager()->loop(), handle(), &shell_);
    return true;
}

void CSockCmnd::onDestroy() {
    sockets_.destroyAll();
}

intptr_t CSockCmnd::onMessage(const WindowMessage& m) {
    switch (m.id) {
        case kMsgSockReadable:
            onReadable(m);
            break;
        case kMsgSockDead:
            onDead(m);
            break;
        case kMsgSockConnected:
            break;  // the server speaks first
        case kMsgSockFailed:
            onFailed(m);
            break;
        default:
            break;
    }
    return 0;
}

CDataSock* CSockCmnd::connectionOf(const WindowMessage& m) const {
    CDataSock* sock = sockets_.socketAt(static_cast<int>(m.wparam));
    // A notice about a connection that was closed and replaced since is stale.
    return (sock != nullptr && sock->id() == static_cast<uint32_t>(m.lparam)) ? sock : nullptr;
}

void CSockCmnd::onReadable(const WindowMessage& m) {
    CDataSock* sock = connectionOf(m);
    if (sock == nullptr || parent() == nullptr) {
        return;
    }
    if (sock->cutting() && !sock->cutter().canNest()) {
        // Modal loops nested this deep inside messages of this connection:
        // the read waits until the batch further out has been handled.
        sock->deferRead();
        return;
    }
    CutContext ctx{parent(), &sockets_, sock->slot(), sock->id()};
    auto deliver = [&ctx](const StreamCutter::Message& cut) {
        ReceivedMessage msg{ctx.slot, cut.signal, cut.length, cut.data, cut.capacity};
        ctx.mainWindow->sendMessage(kMsgReceived, reinterpret_cast<uintptr_t>(&msg), 0);
        const CDataSock* now = ctx.sockets->socketAt(ctx.slot);
        return now != nullptr && now->id() == ctx.id;
    };
    // The connection stays in memory for the whole cut even when the
    // dispatcher takes it out of the table (it is in its own read event).
    do {
        if (sock->receive() == 0) {
            return;
        }
        // A modal loop inside the dispatcher may read and cut this connection
        // again: the messages arriving meanwhile are handled meanwhile, each in
        // a delivery buffer of its own level.
        const StreamCutter::Result result = sock->cutter().cut(deliver);
        if (result == StreamCutter::Result::Stopped) {
            return;
        }
        if (result == StreamCutter::Result::Oversize) {
            sock->declareDead();
            return;
        }
    } while (sock->takeDeferredRead());
}

void CSockCmnd::showNotice(const char* text) {
    shell_.showMessage(text, kCaption, MessageIcon::Warning);
}

void CSockCmnd::onDead(const WindowMessage& m) {
    if (connectionOf(m) == nullptr) {
        return;
    }
    const int slot = static_cast<int>(m.wparam);
    SessionState& s = session_;
    if (slot == s.masterSlot) {
        s.masterSlot = -1;
        if (s.connectionState == ConnectionState::MasterOnly) {
            sockets_.destroyAll();
            s.gameSlot = -1;
            if (!shell_.quitNow()) {
                showNotice(kMasterLost);
            }
            s.connectionState = ConnectionState::MasterOnly;
            shell_.switchToChannel();
            shell_.cancelMainWindow();
        }
        // Otherwise the master server closed after its assignment, as it does.
    }
    if (slot == s.gameSlot) {
        sockets_.destroyAll();
        s.gameSlot = -1;
        s.masterSlot = -1;
        if (s.connectionState != ConnectionState::MasterOnly &&
            s.connectionState != ConnectionState::LoggingIn) {
            if (!shell_.closing()) {
                showNotice(kGameLost);
                s.connectionState = ConnectionState::MasterOnly;
                shell_.switchToChannel();
                shell_.postQuit();
            }
            shell_.setQuitNow();
            shell_.cancelMainWindow();
        } else {
            shell_.enableStatusCancel();
        }
    }
    sockets_.destroy(slot);
}

void CSockCmnd::onFailed(const WindowMessage& m) {
    if (connectionOf(m) == nullptr) {
        return;
    }
    const int slot = static_cast<int>(m.wparam);
    SessionState& s = session_;
    if (s.connectionState == ConnectionState::MasterOnly && slot == s.masterSlot) {
        s.requestPending = 0;
        showNotice(kMasterFailed);
        shell_.closeStatusWindow();
    } else if (s.connectionState == ConnectionState::LoggingIn && slot == s.gameSlot) {
        s.connectionState = ConnectionState::MasterOnly;
        s.requestPending = 0;
        showNotice(kGameFailed);
        shell_.closeStatusWindow();
    } else if (s.connectionState == ConnectionState::ChannelScreen && slot == s.gameSlot &&
               s.channelMovePending != 0) {
        s.connectionState = ConnectionState::MasterOnly;
        s.channelMovePending = 0;
        s.requestPending = 0;
        showNotice(kChannelMoveFailed);
        shell_.setQuitNow();
        shell_.cancelMainWindow();
    }
    sockets_.destroy(slot);
}

}  // namespace zembla
