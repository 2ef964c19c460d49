// KeptSink: a message sink that keeps every message whole, so a test reads
// back what was sent, field by field, as the catalogue lays it out.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "app/MessageSend.h"
#include "net/MessageHeader.h"
#include "net/MessageReader.h"
#include "protocol/MessageCatalogue.h"

namespace zembla::test {

struct KeptSink final : MessageSink {
    std::vector<std::vector<uint8_t>> sent;

    int connect(const std::string&, int) override { return -1; }
    void send(int, const uint8_t* bytes, int length) override { sent.emplace_back(bytes, bytes + length); }
    void close(int) override {}
    void drop(int) override {}
    std::string localAddress(int) const override { return {}; }
    int localPort(int) const override { return 0; }
    std::string hostAddress() const override { return {}; }

    int16_t signal(size_t i) const {
        int16_t s;
        std::memcpy(&s, sent.at(i).data() + offsetof(MessageHeader, signal), sizeof s);
        return s;
    }
    int count(int16_t wanted) const {
        int n = 0;
        for (size_t i = 0; i < sent.size(); ++i) n += signal(i) == wanted;
        return n;
    }
    // The i-th message read back as M; false when it is not one.
    // The reader points into its bytes, so they are copied where they stay.
    template <class M>
    bool read(size_t i, M& m) {
        if (i >= sent.size()) return false;
        copy_ = sent[i];
        MessageReader reader;
        return reader.attach(copy_.data(), static_cast<int>(copy_.size()), static_cast<int>(copy_.size())) &&
               readMessage(reader, m);
    }

  private:
    std::vector<uint8_t> copy_;
};

}  // namespace zembla::test
