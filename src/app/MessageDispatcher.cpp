#include "app/MessageDispatcher.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "protocol/MessageCatalogue.h"

namespace zembla {

namespace {

template <class T>
struct HandlerTraits;
template <class M>
struct HandlerTraits<void (MessageDispatcher::*)(const M&)> {
    using Msg = M;
};

// The machine's own id (32 hex digits on a systemd or dbus system), read once.
std::string systemMachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string id;
        if (in && std::getline(in, id) && !id.empty()) return id;
    }
    return "zembla-linux-client";
}

}  // namespace

// The route of one handler: its message type comes from the handler's
// parameter, its signal from the message type.
template <auto Handler>
struct RouteOf {
    using Msg = typename HandlerTraits<decltype(Handler)>::Msg;

    static void run(MessageDispatcher& self, MessageReader& reader) {
        Msg m;
        if (readBody(reader, m)) (self.*Handler)(m);
    }
    static constexpr MessageDispatcher::Route from(MessageDispatcher::From from) {
        return {Msg::kSignal, from, &run};
    }
};

MessageDispatcher::MessageDispatcher(DispatchHost& host, SessionState& state, MessageSink& sink)
    : host_(host), state_(state), sink_(sink), machineId_(systemMachineId()) {}

const MessageDispatcher::Route* MessageDispatcher::findRoute(int32_t signal) {
    using D = MessageDispatcher;
    static constexpr Route kRoutes[] = {
        // master server
        RouteOf<&D::onMasterHello>::from(From::Master),
        RouteOf<&D::onMasterRefuse>::from(From::Master),
        RouteOf<&D::onMasterAssign>::from(From::Master),
        // game server: log-in
        RouteOf<&D::onHello>::from(From::Game),
        RouteOf<&D::onRedirect>::from(From::Game),
        RouteOf<&D::onSiteConfig>::from(From::Any),
        RouteOf<&D::onLoginOk>::from(From::Any),
        RouteOf<&D::onLoginRefused>::from(From::Any),
        RouteOf<&D::onForceQuit>::from(From::Any),
        // channels and user search
        RouteOf<&D::onChannelMove>::from(From::Game),
        RouteOf<&D::onChannelEnterResult>::from(From::Any),
        RouteOf<&D::onChannelList>::from(From::Any),
        RouteOf<&D::onFindUserResult>::from(From::Any),
        // announcements and events (MSG_EVENT_RESET has no effect)
        RouteOf<&D::onNotice>::from(From::Any),
        RouteOf<&D::onWhatsNew>::from(From::Any),
        RouteOf<&D::onEvent>::from(From::Any),
        RouteOf<&D::onEventPoints>::from(From::Any),
        RouteOf<&D::onEventPointGained>::from(From::Any),
        RouteOf<&D::onEventState>::from(From::Any),
    };
    for (const Route& route : kRoutes) {
        if (route.signal == signal) return &route;
    }
    return nullptr;
}

bool MessageDispatcher::fromExpectedSlot(From from, int32_t slot) const {
    switch (from) {
        case From::Any:
            return true;
        case From::Master:
            return slot >= 0 && slot == state_.masterSlot;
        case From::Game:
            return slot >= 0 && slot == state_.gameSlot;
    }
    return false;
}

int MessageDispatcher::dispatch(const ReceivedMessage* message) {
    if (message == nullptr) return 1;
    const Route* route = findRoute(message->signal);
    if (route == nullptr || !fromExpectedSlot(route->from, message->slot)) return 1;
    MessageReader reader;
    if (!reader.attach(message->data, message->length, message->capacity)) return 1;
    if (reader.signal() != route->signal) return 1;
    route->run(*this, reader);
    return 1;
}

}  // namespace zembla
