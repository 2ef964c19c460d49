// MessageDispatcher: every whole message the socket window cuts from a
// connection reaches the main window (window message 1524) and is handed
// here. The dispatcher finds the route of its signal, checks the slot it came
// on, unscrambles and verifies it, and runs the route, which reads the body
// with the catalogue's reader and calls the feature's handler.
//
// The dispatcher knows no feature: each feature (the log-in road, the
// announcements, the channel screen, the lobby, the room …) registers its own
// routes (MessageRoutes.h). A signal is routed at most once; registering it a
// second time is refused, so two features can never both take a message.
//
// A message with an unknown signal, from the wrong slot, failing its check or
// too short for its fields is dropped without effect; a handler drops one
// that does not fit the connection state. Nothing is queued.
//
// Handlers may show modal windows, whose nested loops dispatch further
// messages before the handler returns; each message is read into its own
// record on the stack, so a nested dispatch is safe.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "app/MessageRoutes.h"
#include "app/ReceivedMessage.h"
#include "model/session/SessionState.h"

namespace zembla {

class MessageDispatcher {
  public:
    explicit MessageDispatcher(const SessionState& state) : state_(state) {}

    // Adds routes; false (and that route left out) for a signal that already
    // has one.
    bool add(const MessageRoute& route);
    bool add(std::initializer_list<MessageRoute> routes);

    // Handles one delivered message; always 1 (a null record is ignored).
    int dispatch(const ReceivedMessage* message);

    // The route of a signal, or null.
    const MessageRoute* find(int32_t signal) const;
    const std::vector<MessageRoute>& routes() const { return routes_; }

  private:
    bool fromExpectedSlot(From from, int32_t slot) const;

    const SessionState& state_;
    std::vector<MessageRoute> routes_;  // sorted by signal
};

}  // namespace zembla
