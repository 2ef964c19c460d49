// WireWriter: the visitor that appends a message's fields to a sink with
// `append(bytes, n)` → pointer or null (MessageWriter, or a plain buffer).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "protocol/WireBytes.h"
#include "protocol/WireText.h"

namespace zembla {

template <class Sink>
class WireWriter {
  public:
    explicit WireWriter(Sink& sink) : sink_(sink) {}

    // False once any field could not be appended or did not fit its count.
    bool ok() const { return ok_; }

    void i32(const char*, int32_t v) { put(&v, sizeof v); }
    void i16(const char*, int16_t v) { put(&v, sizeof v); }
    void u8(const char*, uint8_t v) { put(&v, sizeof v); }

    template <size_t N>
    void text(const char*, const Text<N>& t) {
        uint8_t field[N];
        t.writeField(field);
        put(field, N);
    }
    template <size_t N>
    void raw(const char*, const RawText<N>& t) {
        put(t.bytes, N);
    }
    template <size_t N>
    void opaque(const char*, const Opaque<N>& o) {
        put(o.bytes, N);
    }
    template <class R>
    void record(const char*, const R& r) {
        put(&r, sizeof(R));
    }

    // A length of type L, then the text.
    template <class L, size_t M>
    void counted(const char*, const CountedText<M>& t) {
        static_assert(M <= std::numeric_limits<L>::max());
        uint8_t cp[M];
        L n = static_cast<L>(t.toWire(cp));
        put(&n, sizeof n);
        put(cp, static_cast<size_t>(n));
    }
    // The length and the text where they travel apart (converted once for each).
    template <class L, size_t M>
    void countedLength(const char*, const CountedText<M>& t) {
        static_assert(M <= std::numeric_limits<L>::max());
        uint8_t cp[M];
        L n = static_cast<L>(t.toWire(cp));
        put(&n, sizeof n);
    }
    template <size_t M>
    void countedBody(const char*, const CountedText<M>& t) {
        uint8_t cp[M];
        put(cp, t.toWire(cp));
    }

    template <class L, class T>
    void count(const char*, const RecordList<T>& list) {
        if (list.size() < 0 || list.size() > std::numeric_limits<L>::max()) ok_ = false;
        L n = static_cast<L>(list.size());
        put(&n, sizeof n);
    }
    template <class T>
    void items(const char*, const RecordList<T>& list) {
        put(list.bytes(), list.byteSize());
    }

    // Bytes whose length an earlier field gave; they must agree.
    void secret(const char*, const SecretBytes& s, int32_t length) {
        if (s.size != length || s.size < 0 || (s.size > 0 && !s.data)) {
            ok_ = false;
            return;
        }
        put(s.data, static_cast<size_t>(s.size));
    }

  private:
    void put(const void* bytes, size_t n) {
        if (!ok_ || n == 0) return;
        if (n > static_cast<size_t>(std::numeric_limits<int>::max()) ||
            !sink_.append(bytes, static_cast<int>(n)))
            ok_ = false;
    }

    Sink& sink_;
    bool ok_ = true;
};

}  // namespace zembla
