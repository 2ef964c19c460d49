/*
 * Keeps the route table as a vector sorted by signal, so add and find both binary-search it with
 * lower_bound and bySignal. add inserts at the found position, which keeps the order, and refuses
 * an equal signal. dispatch finds the route and checks the slot against the session state's master
 * or game slot. It then attaches a reader to the message's bytes and runs the route only when the
 * reader reports the same signal.
 */
#include "app/MessageDispatcher.h"

#include <algorithm>

namespace zembla {

namespace {
// The comparator for lower_bound: it lets a route be compared with a bare signal, so no
// MessageRoute has to be built for a search.
bool bySignal(const MessageRoute& r, int32_t signal) {
    return r.signal < signal;
}
}  // namespace

bool MessageDispatcher::add(const MessageRoute& route) {
    auto at = std::lower_bound(routes_.begin(), routes_.end(), route.signal, bySignal);
    if (at != routes_.end() && at->signal == route.signal) return false;
    routes_.insert(at, route);
    return true;
}

bool MessageDispatcher::add(std::initializer_list<MessageRoute> routes) {
    bool all = true;
    // add(r) is evaluated before the && so that every route is tried even after a refusal; all
    // ends false if any one was refused.
    for (const MessageRoute& r : routes) all = add(r) && all;
    return all;
}

const MessageRoute* MessageDispatcher::find(int32_t signal) const {
    auto at = std::lower_bound(routes_.begin(), routes_.end(), signal, bySignal);
    return at != routes_.end() && at->signal == signal ? &*at : nullptr;
}

bool MessageDispatcher::fromExpectedSlot(From from, int32_t slot) const {
    switch (from) {
        case From::Any:
            return true;
        case From::Master:
            // A negative slot never matches, even when the session state's slot is negative too.
            return slot >= 0 && slot == state_.masterSlot;
        case From::Game:
            return slot >= 0 && slot == state_.gameSlot;
    }
    return false;
}

int MessageDispatcher::dispatch(const ReceivedMessage* message) {
    if (message == nullptr) return 1;
    const MessageRoute* route = find(message->signal);
    if (route == nullptr || !fromExpectedSlot(route->from, message->slot)) return 1;
    MessageReader reader;
    if (!reader.attach(message->data, message->length, message->capacity)) return 1;
    // Routes are found by the signal in the record, so the signal the reader reads from the bytes
    // must agree before the handler runs.
    if (reader.signal() != route->signal) return 1;
    route->run(route->target, reader);
    return 1;
}

}  // namespace zembla
