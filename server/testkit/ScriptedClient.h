// The log-in road as the client walks it: master hello → master log-in →
// assignment (or refusal) → connect → hello (or redirect, followed) → log-in
// → site config and log-in OK (or refusal). Afterwards the game connection
// stays open for the test's own steps.
#pragma once

#include <string>

#include "testkit/ServerProcess.h"
#include "testkit/TestConnection.h"

namespace zembla::testkit {

class ScriptedClient {
  public:
    // Logs in with AuthCookie "id=<userId>" and a DataCookie; false with the
    // step that failed in failure(). A refusal's text is in refusal().
    bool login(const ServerPorts& ports, const std::string& userId, int32_t group = -1);
    bool loginWithCookies(const ServerPorts& ports, const std::string& auth, const std::string& data,
                          int32_t group = -1);
    // Asks for a channel that lives on the other game server; true when the
    // answer is a MSG_CHANNEL_MOVE (in `move`).
    bool requestMove(int32_t group, int32_t channel, MsgChannelMove& move, int timeoutMs = 3000);
    // Moves to a channel on the other game server with the ticket of a
    // MSG_CHANNEL_MOVE: connect, hello, channel enter. False with failure().
    bool followMove(const MsgChannelMove& move, MsgChannelEnterResult& result);

    TestConnection& game() { return game_; }
    TestConnection& master() { return master_; }
    const MsgLoginOk& me() const { return me_; }
    const SiteConfig& site() const { return site_; }
    int server() const { return server_; }  // 0 or 1
    bool redirected() const { return redirected_; }
    const std::string& failure() const { return failure_; }
    const std::string& refusal() const { return refusal_; }

  private:
    bool fail(const std::string& step);
    bool connectGame(const ServerPorts& ports, uint16_t port);

    TestConnection master_;
    TestConnection game_;
    MsgLoginOk me_;
    SiteConfig site_;
    int server_ = -1;
    bool redirected_ = false;
    std::string failure_;
    std::string refusal_;
};

}  // namespace zembla::testkit
