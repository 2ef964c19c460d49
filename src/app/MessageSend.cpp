#include "app/MessageSend.h"

#include "app/CSockMan.h"

namespace zembla {

namespace {

class SocketTableSink final : public MessageSink {
  public:
    int connect(const std::string& host, int port) override {
        return CSockMan::instance().connect(host, port);
    }
    void send(int slot, const uint8_t* bytes, int length) override {
        CSockMan::instance().send(slot, bytes, length);
    }
    void close(int slot) override { CSockMan::instance().destroy(slot); }
    void drop(int slot) override {
        if (CDataSock* sock = CSockMan::instance().socketAt(slot)) sock->declareDead();
    }
    std::string localAddress(int slot) const override {
        const CDataSock* sock = CSockMan::instance().socketAt(slot);
        return sock != nullptr ? sock->localAddress() : std::string();
    }
    int localPort(int slot) const override {
        const CDataSock* sock = CSockMan::instance().socketAt(slot);
        return sock != nullptr ? sock->localPort() : 0;
    }
    std::string hostAddress() const override { return CSockMan::instance().localAddress(); }
};

}  // namespace

MessageSink& socketTableSink() {
    static SocketTableSink sink;
    return sink;
}

}  // namespace zembla
