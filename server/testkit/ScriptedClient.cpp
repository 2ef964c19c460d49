/*
 * Drives a test client through the master's and game servers' log-in and through channel moves,
 * using two TestConnection objects. The step that failed goes to failure_ and a server's refusal
 * text goes to refusal_. The master connection is used only until log-in OK, while the game
 * connection is reconnected on every redirect or channel move.
 */
#include "testkit/ScriptedClient.h"

namespace zembla::testkit {

// Returns false so callers can finish with return fail(step).
bool ScriptedClient::fail(const std::string& step) {
    failure_ = step;
    return false;
}

bool ScriptedClient::login(const ServerPorts& ports, const std::string& userId, int32_t group) {
    return loginWithCookies(ports, "id=" + userId, "data-" + userId, group);
}

bool ScriptedClient::connectGame(const ServerPorts& ports, uint16_t port) {
    if (!game_.connect(port)) return fail("connect to the game server");
    // Maps the port to the index of the game server it belongs to, or -1 when it is neither.
    server_ = port == ports.game[0] ? 0 : (port == ports.game[1] ? 1 : -1);
    return true;
}

bool ScriptedClient::loginWithCookies(const ServerPorts& ports, const std::string& auth,
                                      const std::string& data, int32_t group) {
    // Cleared so a reused client reports only this attempt.
    failure_.clear();
    refusal_.clear();
    if (!master_.connect(ports.master)) return fail("connect to the master server");
    MsgMasterHello hello;
    if (!master_.waitFor(hello) || hello.version != kProtocolVersion) return fail("master hello");
    MsgMasterLogin masterLogin;
    masterLogin.group = group;
    if (!master_.send(masterLogin)) return fail("send master log-in");
    std::optional<Incoming> answer = master_.next();
    if (!answer) return fail("master answer");
    MsgMasterRefuse refuse;
    // The master's single answer is either a refusal, whose text is kept, or an assignment;
    // anything else fails.
    if (answer->read(refuse)) {
        refusal_ = refuse.text.view();
        return fail("master refused");
    }
    MsgMasterAssign assign;
    if (!answer->read(assign)) return fail("master assignment");
    if (!connectGame(ports, static_cast<uint16_t>(assign.assignment.port))) return false;

    for (;;) {
        std::optional<Incoming> greeting = game_.next();
        if (!greeting) return fail("game hello");
        MsgRedirect redirect;
        // Each redirect reconnects game_ to the given port and waits for a new greeting; a nonzero
        // result fails.
        if (greeting->read(redirect)) {
            redirected_ = true;
            if (redirect.result != 0 || !connectGame(ports, static_cast<uint16_t>(redirect.port)))
                return fail("redirect");
            continue;
        }
        MsgHello gameHello;
        if (!greeting->read(gameHello) || gameHello.version != kProtocolVersion) return fail("game hello");
        break;
    }
    MsgLogin login;
    // The log-in carries the master's assignment and the two cookies as raw bytes, with the third
    // cookie left empty.
    login.info.setAssignment(assign.assignment);
    login.info.siteCode = -1;
    login.info.setMachineId("scripted-test-client");
    auto secret = [](const std::string& s) {
        return SecretBytes{reinterpret_cast<const uint8_t*>(s.data()), static_cast<int32_t>(s.size())};
    };
    login.setCookies(secret(auth), secret(data), SecretBytes{});
    if (!game_.send(login)) return fail("send log-in");

    // Reads until a refusal or log-in OK, storing the site config when it comes. Other messages
    // are skipped, and the loop fails only when next() yields nothing.
    for (bool haveSite = false;;) {
        std::optional<Incoming> in = game_.next();
        if (!in) return fail("log-in answer");
        MsgLoginRefused refused;
        MsgSiteConfig site;
        if (in->read(refused)) {
            refusal_ = refused.text.view();
            return fail("log-in refused");
        }
        if (in->read(site)) {
            site_ = site.config;
            haveSite = true;
            continue;
        }
        if (in->read(me_)) {
            // Log-in OK is accepted only after the site config has arrived.
            if (!haveSite) return fail("site config before log-in OK");
            master_.close();  // the client closes the master connection once logged in
            return true;
        }
    }
}

bool ScriptedClient::requestMove(int32_t group, int32_t channel, MsgChannelMove& move, int timeoutMs) {
    MsgChannelRequest req;
    req.group = group;
    req.channel = channel;
    // Sets no failure text: false means the send failed or no MSG_CHANNEL_MOVE came within the
    // timeout.
    return game_.send(req) && game_.waitFor(move, timeoutMs).has_value();
}

bool ScriptedClient::followMove(const MsgChannelMove& move, MsgChannelEnterResult& result) {
    // next is game_ itself, so the move reconnects the game connection; server() keeps its earlier
    // value.
    TestConnection& next = game_;
    if (!next.connect(static_cast<uint16_t>(move.port))) return fail("connect for the channel move");
    MsgHello hello;
    if (!next.waitFor(hello) || hello.version != kProtocolVersion) return fail("hello after the move");
    MsgChannelEnter enter;
    enter.ticket = move.ticket;
    if (!next.send(enter)) return fail("send channel enter");
    if (!next.waitFor(result)) return fail("channel enter result");
    return true;
}

}  // namespace zembla::testkit
