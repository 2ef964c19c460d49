// Fills every field of a message with distinctive values (Korean texts, ids,
// bytes that are not valid CP949 inside records, lists of three records), so
// that a round trip shows any field that is lost, moved or misread.
#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "protocol/WireBytes.h"
#include "protocol/WireText.h"

namespace zembla::test {

class MessageFiller {
  public:
    void i32(const char*, int32_t& v) { v = -100000 - next(); }
    void i16(const char*, int16_t& v) { v = static_cast<int16_t>(-300 - next()); }
    void u8(const char*, uint8_t& v) { v = static_cast<uint8_t>(0x80 + next()); }

    template <size_t N>
    void text(const char*, Text<N>& t) {
        t.set("탐" + std::to_string(next()));
    }
    template <size_t N>
    void raw(const char*, RawText<N>& t) {
        t.setBytes("\xC7\xCF" + std::to_string(next()));
    }
    template <size_t N>
    void opaque(const char*, Opaque<N>& o) {
        pattern(o.bytes, N);
    }
    template <class R>
    void record(const char*, R& r) {
        pattern(&r, sizeof r);
    }
    template <class L, size_t M>
    void counted(const char* name, CountedText<M>& t) {
        countedLength<L>(name, t);
    }
    template <class L, size_t M>
    void countedLength(const char*, CountedText<M>& t) {
        t.set("한글 text " + std::to_string(next()));
    }
    template <size_t M>
    void countedBody(const char*, CountedText<M>&) {}
    template <class L, class T>
    void count(const char*, RecordList<T>& list) {
        std::vector<uint8_t>& bytes = store_.emplace_back(3 * sizeof(T));
        pattern(bytes.data(), bytes.size());
        list.setCount(3);
        list.setBytes(bytes.data());
    }
    template <class T>
    void items(const char*, RecordList<T>&) {}
    void secret(const char*, SecretBytes&, int32_t) {}

  private:
    int next() { return ++counter_; }
    void pattern(void* out, size_t n) {
        auto* p = static_cast<uint8_t*>(out);
        int seed = next();
        for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(seed * 31 + i * 37 + (i >> 8));
    }

    int counter_ = 0;
    std::deque<std::vector<uint8_t>> store_;
};

}  // namespace zembla::test
