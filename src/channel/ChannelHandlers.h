// ChannelHandlers: channel moves with their ticket, the answer to a channel
// entry with its refusal texts, the channel list with its labels, and the
// user search.
#pragma once

#include <cstdint>

#include "app/DispatchHost.h"
#include "app/GameServerConnector.h"
#include "app/MessageDispatcher.h"
#include "app/MessageSend.h"
#include "channel/ChannelView.h"
#include "model/session/SessionState.h"
#include "protocol/LoginMessages.h"

namespace zembla {

class ChannelHandlers {
  public:
    ChannelHandlers(DispatchHost& host, ChannelView& view, SessionState& state, MessageSink& sink,
                    GameServerConnector& connector)
        : host_(host), view_(view), state_(state), sink_(sink), connector_(connector) {}

    // False when another feature already routes one of its signals.
    bool registerRoutes(MessageDispatcher& dispatcher);

    void onChannelMove(const MsgChannelMove& m);
    void onChannelEnterResult(const MsgChannelEnterResult& m);
    void onChannelList(const MsgChannelList& m);
    void onFindUserResult(const MsgFindUserResult& m);

  private:
    void showChannelRefusal(int32_t result);

    DispatchHost& host_;
    ChannelView& view_;
    SessionState& state_;
    MessageSink& sink_;
    GameServerConnector& connector_;
    bool refusalBoxOpen_ = false;
};

}  // namespace zembla
