// MessageSink and sendMessage: how the client's code hands a message of the
// catalogue to a connection.
//
// MessageSink is the narrow face of the socket table that the dispatcher and
// the main window use: open a connection, send on a slot, close a slot, and
// the few connection facts the log-in message carries. The program uses the
// one that forwards to CSockMan (socketTableSink()); tests put their own in
// its place to see what would have been sent.
//
// sendMessage builds the message in a block of the build pool (no heap) and
// gives the plain bytes to the sink; the connection seals them (numbers and
// scrambles its own copy).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "net/MessageWriter.h"
#include "protocol/MessageCatalogue.h"

namespace zembla {

class MessageSink {
  public:
    virtual ~MessageSink() = default;

    // Opens a connection; the new slot, or -1 when none could be opened.
    virtual int connect(const std::string& host, int port) = 0;
    // Sends a whole plain message (header first). A slot that is not open
    // swallows it.
    virtual void send(int slot, const uint8_t* bytes, int length) = 0;
    // Closes a slot at once, without any notification of the loss.
    virtual void close(int slot) = 0;
    // Closes a slot as if the peer had: the socket window is told of the loss
    // afterwards and handles it as it handles any lost connection.
    virtual void drop(int slot) = 0;

    // The connected socket's own address (dotted) and port; empty and 0 for a
    // slot that is not open.
    virtual std::string localAddress(int slot) const = 0;
    virtual int localPort(int slot) const = 0;
    // The first address of this computer's host name (dotted).
    virtual std::string hostAddress() const = 0;
};

class CSockMan;

// The sink of the process-wide socket table.
MessageSink& socketTableSink();
// A sink over another socket table (several clients in one test process).
std::unique_ptr<MessageSink> socketTableSinkOf(CSockMan& table);

// Builds m and sends it on `slot`. False when the message could not be built
// (no free block in the build pool, or a field that does not fit); nothing is
// sent then.
template <class Msg>
bool sendMessage(MessageSink& sink, int slot, const Msg& m) {
    MessageWriter writer;
    if (!buildMessage(m, writer)) return false;
    sink.send(slot, writer.data(), writer.length());
    return true;
}

// The same on the process-wide socket table.
template <class Msg>
bool sendMessage(int slot, const Msg& m) {
    return sendMessage(socketTableSink(), slot, m);
}

}  // namespace zembla
