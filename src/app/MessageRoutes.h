// MessageRoute: one line of the dispatcher's table — a signal, the connection
// it must come from, and the handler that takes its body. Each feature keeps
// its handlers in its own folder and lists its routes with `routeTo`:
//
//     dispatcher.add({
//         routeTo<&LobbyHandlers::onMyRecord>(*this, From::Game),
//     });
//
// The message type, and with it the signal, comes from the handler's
// parameter; the body is read with the catalogue's reader before the handler
// runs, and a body too short for its fields never reaches it.
#pragma once

#include <cstdint>

#include "net/MessageReader.h"
#include "protocol/MessageCatalogue.h"

namespace zembla {

// Which connection a message must come from.
enum class From : uint8_t { Any, Master, Game };

struct MessageRoute {
    int16_t signal = 0;
    From from = From::Any;
    void* target = nullptr;
    void (*run)(void* target, MessageReader& reader) = nullptr;
};

namespace detail {

template <class T>
struct HandlerOf;
template <class C, class M>
struct HandlerOf<void (C::*)(const M&)> {
    using Class = C;
    using Msg = M;
};

template <auto Handler>
void readAndRun(void* target, MessageReader& reader) {
    using H = HandlerOf<decltype(Handler)>;
    typename H::Msg m;
    if (readBody(reader, m)) (static_cast<typename H::Class*>(target)->*Handler)(m);
}

}  // namespace detail

// The route of a handler `void C::onX(const MsgX&)` on the object `target`.
template <auto Handler>
MessageRoute routeTo(typename detail::HandlerOf<decltype(Handler)>::Class& target, From from) {
    using Msg = typename detail::HandlerOf<decltype(Handler)>::Msg;
    return {Msg::kSignal, from, &target, &detail::readAndRun<Handler>};
}

}  // namespace zembla
