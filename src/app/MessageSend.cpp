/*
 * Adapts the socket table CSockMan to MessageSink: each call forwards to the table. The per-slot
 * queries look the socket up by slot and give an empty string or 0 when the slot holds none.
 * socketTableSink hands out one shared adapter over the process-wide table, while
 * socketTableSinkOf makes an owned one over any table.
 */
#include "app/MessageSend.h"

#include "app/CSockMan.h"

namespace zembla {

namespace {

class SocketTableSink final : public MessageSink {
  public:
    explicit SocketTableSink(CSockMan& table) : table_(table) {}

    int connect(const std::string& host, int port) override { return table_.connect(host, port); }
    void send(int slot, const uint8_t* bytes, int length) override { table_.send(slot, bytes, length); }
    void close(int slot) override { table_.destroy(slot); }
    void drop(int slot) override {
        if (CDataSock* sock = table_.socketAt(slot)) sock->declareDead();
    }
    std::string localAddress(int slot) const override {
        const CDataSock* sock = table_.socketAt(slot);
        return sock != nullptr ? sock->localAddress() : std::string();
    }
    int localPort(int slot) const override {
        const CDataSock* sock = table_.socketAt(slot);
        return sock != nullptr ? sock->localPort() : 0;
    }
    std::string hostAddress() const override { return table_.localAddress(); }

  private:
    CSockMan& table_;
};

}  // namespace

MessageSink& socketTableSink() {
    // Built on the first call, which is when CSockMan::instance() is first reached from here;
    // every later call returns the same sink.
    static SocketTableSink sink(CSockMan::instance());
    return sink;
}

std::unique_ptr<MessageSink> socketTableSinkOf(CSockMan& table) {
    return std::make_unique<SocketTableSink>(table);
}

}  // namespace zembla
