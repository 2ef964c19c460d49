/*
 * Handles each master connection in two steps. On connect it sends a hello carrying the configured
 * version. It answers the log-in either with a refusal, after which the connection closes, or with
 * the public host and port of a chosen game server.
 */
#include "core/MasterService.h"

#include "core/Peer.h"
#include "core/ServerLog.h"

namespace zembla {

void MasterService::onConnect(Peer& peer) {
    MsgMasterHello hello;
    hello.version = ctx_.options.masterVersion;
    peer.send(hello);
}

int MasterService::chooseServer(int32_t group) {
    if (const GroupConfig* g = ctx_.layout.group(group); g && group >= 0) return g->server;
    int s = nextServer_;
    // Log-ins whose group is not hosted alternate 0, 1, 0, and so on, which spreads them over both
    // game servers.
    nextServer_ = (nextServer_ + 1) % 2;
    return s;
}

void MasterService::onMessage(Peer& peer, MessageReader& reader) {
    MsgMasterLogin login;
    if (!readMessage(reader, login)) return;
    if (ctx_.options.masterRefuse) {
        MsgMasterRefuse refuse;
        refuse.reason = 1;
        refuse.text = "서버 점검중입니다. 잠시 후 다시 접속해 주세요.";
        serverLog("master: log-in refused (refusal switch on)");
        peer.send(refuse);
        peer.closeAfterFlush();
        peer.flush();
        return;
    }
    int server = chooseServer(login.group);
    MsgMasterAssign assign;
    assign.assignment.host.set(ctx_.publicHost);
    assign.assignment.port = ctx_.gamePorts[server];
    // The assignment numbers the servers from 1, so game server 0 goes out as 1.
    assign.assignment.a = server + 1;
    serverLog("master: group %d assigned to game server %d", login.group, server + 1);
    peer.send(assign);
}

}  // namespace zembla
