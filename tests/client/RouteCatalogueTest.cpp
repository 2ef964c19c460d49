// Every message a server sends the client is routed by exactly one feature,
// or is on the list below, which says why nothing handles it yet. A feature
// that forgets to register a handler fails here instead of dropping its
// message silently; adding a handler means taking its line off the list.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../dispatch/DispatchFixture.h"
#include "client/ClientFeatures.h"
#include "protocol/MessageCatalogue.h"

namespace zembla::test {
namespace {

struct Unrouted {
    int16_t signal;
    const char* name;
};

// Messages from a server that no feature takes, and why.
constexpr Unrouted kUnrouted[] = {
    // No effect on the client: the event's counters are cleared by the next MSG_EVENT.
    {168, "MSG_EVENT_RESET"},
};

class RouteCatalogueTest : public DispatchTest {};

TEST_F(RouteCatalogueTest, EveryServerMessageIsRoutedOnceOrListedAsUnrouted) {
    std::map<int16_t, std::string> unrouted;
    for (const Unrouted& u : kUnrouted) {
        const MessageInfo* info = findMessage(u.signal);
        ASSERT_NE(info, nullptr) << u.signal << " is in no catalogue";
        EXPECT_STREQ(info->name, u.name) << "signal " << u.signal;
        EXPECT_TRUE(unrouted.emplace(u.signal, u.name).second) << u.name << " is listed twice";
    }
    for (const MessageInfo& m : messageCatalogue()) {
        const bool fromServer = m.direction != Direction::ToServer;
        const bool routed = dispatcher.find(m.signal) != nullptr;
        const bool listed = unrouted.count(m.signal) != 0;
        if (!fromServer) {
            EXPECT_FALSE(routed) << m.name << " only goes to the server, yet a feature routes it";
            EXPECT_FALSE(listed) << m.name << " only goes to the server: take it off the list";
        } else if (routed) {
            EXPECT_FALSE(listed) << m.name << " is routed now: take it off the unrouted list";
        } else {
            EXPECT_TRUE(listed) << m.name << " (" << m.signal
                                << ") comes from a server but no feature routes it";
        }
    }
}

TEST_F(RouteCatalogueTest, EachSignalHasOneRouteAndTheRouteCarriesItsOwnMessage) {
    // The fixture registered every feature; a second registration of any of
    // them is refused route by route, so no signal can get two handlers.
    const size_t routes = dispatcher.routes().size();
    ASSERT_GT(routes, 0u);
    EXPECT_FALSE(features.registerRoutes(dispatcher));
    EXPECT_EQ(dispatcher.routes().size(), routes);
    int16_t previous = INT16_MIN;
    for (const MessageRoute& r : dispatcher.routes()) {
        EXPECT_GT(r.signal, previous);
        previous = r.signal;
        EXPECT_NE(findMessage(r.signal), nullptr) << r.signal;
    }
}

}  // namespace
}  // namespace zembla::test
