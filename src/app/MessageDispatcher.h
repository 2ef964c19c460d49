// MessageDispatcher: every whole message the socket window cuts from a
// connection reaches the main window (window message 1524) and is handed
// here. The dispatcher finds the handler of its signal, checks the slot it
// came on, unscrambles and verifies it, reads its body with the catalogue's
// reader and runs the handler, which checks the connection state and acts on
// the session state, the connections and the screens (through DispatchHost).
//
// A message with an unknown signal, from the wrong slot, in the wrong state,
// failing its check or too short for its fields is dropped without effect.
// Nothing is queued.
//
// Adding a handler: declare `void onX(const MsgX&)` below, define it in the
// handler file of its theme, and add one line to the route table in
// MessageDispatcher.cpp.
//
// Handlers may show modal windows, whose nested loops dispatch further
// messages before the handler returns; each message is read into its own
// record on the stack, so a nested dispatch is safe.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "app/DispatchHost.h"
#include "app/MessageSend.h"
#include "app/ReceivedMessage.h"
#include "app/SessionState.h"
#include "net/MessageReader.h"
#include "protocol/LoginMessages.h"

namespace zembla {

class MessageDispatcher {
  public:
    // Which connection a message must come from.
    enum class From : uint8_t { Any, Master, Game };

    MessageDispatcher(DispatchHost& host, SessionState& state, MessageSink& sink = socketTableSink());

    // Handles one delivered message; always 1 (a null record is ignored).
    int dispatch(const ReceivedMessage* message);

    // The machine identifier sent in MSG_LOGIN (at most 32 bytes are sent).
    // Read from the system's machine id at construction.
    void setMachineId(std::string id) { machineId_ = std::move(id); }

    // The start page's server text: the channel name, or the part before its
    // first '-' when the name is longer than 2 bytes and the '-' is not its
    // first byte. CP949 bytes in and out.
    static std::string_view startPageServer(std::string_view channelName);
    // Percent-encoding of the server text (CP949 bytes): a leading "http://"
    // (any case, text of 8 bytes or more) stays as it is, then every byte
    // outside the kept set becomes %XX. The result is at most 1023 bytes
    // (a 1024-byte buffer with its terminator); an escape is never cut.
    static std::string percentEncodeServer(std::string_view text);
    // The server's time as a local calendar time; 0 for a date that is not valid.
    static std::time_t calendarTime(const SystemTime& t);

    struct Route;

  private:
    template <auto Handler>
    friend struct RouteOf;

    static const Route* findRoute(int32_t signal);
    // A received text as it is shown: up to its first NUL.
    static std::string_view untilNul(std::string_view text) { return text.substr(0, text.find('\0')); }
    bool fromExpectedSlot(From from, int32_t slot) const;

    // --- LoginHandlers.cpp ---------------------------------------------------
    void onMasterHello(const MsgMasterHello& m);
    void onMasterRefuse(const MsgMasterRefuse& m);
    void onMasterAssign(const MsgMasterAssign& m);
    void onHello(const MsgHello& m);
    void onRedirect(const MsgRedirect& m);
    void onSiteConfig(const MsgSiteConfig& m);
    void onLoginOk(const MsgLoginOk& m);
    void onLoginRefused(const MsgLoginRefused& m);
    void onForceQuit(const MsgForceQuit& m);
    void sendLogin();
    void finishFirstLogin(const MsgLoginOk& m);
    void openStartPage();
    void versionMismatch(int slot, std::string_view text);
    void connectGameServer();

    // --- ChannelHandlers.cpp -------------------------------------------------
    void onChannelMove(const MsgChannelMove& m);
    void onChannelEnterResult(const MsgChannelEnterResult& m);
    void onChannelList(const MsgChannelList& m);
    void onFindUserResult(const MsgFindUserResult& m);
    void showChannelRefusal(int32_t result);

    // --- NoticeHandlers.cpp --------------------------------------------------
    void onNotice(const MsgNotice& m);
    void onWhatsNew(const MsgWhatsNew& m);
    void onEvent(const MsgEvent& m);
    void onEventPoints(const MsgEventPoints& m);
    void onEventPointGained(const MsgEventPointGained& m);
    void onEventState(const MsgEventState& m);
    // A server line in the chat pane of the current screen and in the report log.
    void announceLine(std::string_view line, Rgb colour);

    DispatchHost& host_;
    SessionState& state_;
    MessageSink& sink_;
    std::string machineId_;
    bool refusalBoxOpen_ = false;
    bool noticeBoxOpen_ = false;
};

// One entry of the route table: a signal, the slot it must come from, and the
// function that reads the body and runs the handler.
struct MessageDispatcher::Route {
    int16_t signal;
    From from;
    void (*run)(MessageDispatcher& self, MessageReader& reader);
};

}  // namespace zembla
