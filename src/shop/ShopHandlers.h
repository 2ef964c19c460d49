// ShopHandlers: the item messages. MSG_ITEM_LIST replaces the owned items,
// sets the server clock again and closes the shop window (the shop pages
// have acted); during a log-in or a channel entry it also offers the jump
// pass. MSG_ITEM_REQUIRED offers the item the server names (the super-room
// item in the lobby, the jump pass at a channel entry). An offer opens the
// shop modally; closed without the offered pass used, it counts as declined:
// during a log-in the connection-progress window is cancelled (or closed),
// during a channel entry the request is over and its waiting window closes.
#pragma once

#include "app/DispatchHost.h"
#include "app/MessageDispatcher.h"
#include "model/session/SessionState.h"
#include "protocol/GameMessages.h"
#include "shop/ShopView.h"

namespace zembla {

class ShopHandlers {
  public:
    enum Mode : int32_t { kInLobby = 0, kAtLogin = 1, kAtChannelEntry = 2 };

    ShopHandlers(DispatchHost& host, ShopView& view, SessionState& state)
        : host_(host), view_(view), state_(state) {}

    // False when another feature already routes one of its signals.
    bool registerRoutes(MessageDispatcher& dispatcher);

    void onItemList(const MsgItemList& m);
    void onItemRequired(const MsgItemRequired& m);

  private:
    // The modal shop on the functional items with the item; true when the
    // user declined it.
    bool offer(int32_t itemCode);

    DispatchHost& host_;
    ShopView& view_;
    SessionState& state_;
    bool requiredOpen_ = false;  // one MSG_ITEM_REQUIRED at a time
};

}  // namespace zembla
