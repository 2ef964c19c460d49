// WireReader: the visitor that takes a message's fields from a source with
// `take(n)` → pointer or null and `remaining()` (MessageReader, or a plain
// body cursor). Any failed take, and any count or length that does not fit in
// the bytes that remain, fails the whole read: the caller drops the message.
// Lists and cookies stay in place in the source; nothing is allocated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "protocol/WireBytes.h"
#include "protocol/WireText.h"

namespace zembla {

template <class Source>
class WireReader {
  public:
    explicit WireReader(Source& source) : src_(source) {}

    bool ok() const { return ok_; }

    void i32(const char*, int32_t& v) { copy(&v, sizeof v); }
    void i16(const char*, int16_t& v) { copy(&v, sizeof v); }
    void u8(const char*, uint8_t& v) { copy(&v, sizeof v); }

    template <size_t N>
    void text(const char*, Text<N>& t) {
        if (const uint8_t* p = get(N)) t.readField(p);
    }
    template <size_t N>
    void raw(const char*, RawText<N>& t) {
        copy(t.bytes, N);
    }
    template <size_t N>
    void opaque(const char*, Opaque<N>& o) {
        copy(o.bytes, N);
    }
    template <class R>
    void record(const char*, R& r) {
        copy(&r, sizeof(R));
    }

    template <class L, size_t M>
    void counted(const char* name, CountedText<M>& t) {
        countedLength<L>(name, t);
        countedBody(name, t);
    }
    template <class L, size_t M>
    void countedLength(const char*, CountedText<M>& t) {
        L n = 0;
        copy(&n, sizeof n);
        if (ok_ && (n < 0 || n > src_.remaining())) ok_ = false;
        t.declaredLength = ok_ ? n : 0;
    }
    template <size_t M>
    void countedBody(const char*, CountedText<M>& t) {
        const uint8_t* p = get(static_cast<size_t>(t.declaredLength));
        if (ok_) t.fromWire(p, static_cast<size_t>(t.declaredLength));
        t.declaredLength = 0;
    }

    template <class L, class T>
    void count(const char*, RecordList<T>& list) {
        L n = 0;
        copy(&n, sizeof n);
        if (ok_ && (n < 0 || static_cast<size_t>(n) > static_cast<size_t>(src_.remaining()) / sizeof(T)))
            ok_ = false;
        list.setCount(ok_ ? static_cast<int32_t>(n) : 0);
        list.setBytes(nullptr);
    }
    template <class T>
    void items(const char*, RecordList<T>& list) {
        const uint8_t* p = get(list.byteSize());
        list.setBytes(p);
        if (!ok_) list.setCount(0);
    }

    void secret(const char*, SecretBytes& s, int32_t length) {
        if (ok_ && (length < 0 || length > src_.remaining())) ok_ = false;
        const uint8_t* p = get(ok_ ? static_cast<size_t>(length) : 0);
        s = ok_ ? SecretBytes{p, length} : SecretBytes{};
    }

  private:
    // n bytes in place; null for n == 0 (nothing to take) and on failure.
    const uint8_t* get(size_t n) {
        if (!ok_ || n == 0) return nullptr;
        if (n > static_cast<size_t>(src_.remaining())) {
            ok_ = false;
            return nullptr;
        }
        const uint8_t* p = src_.take(static_cast<int>(n));
        if (!p) ok_ = false;
        return p;
    }
    void copy(void* out, size_t n) {
        if (const uint8_t* p = get(n)) std::memcpy(out, p, n);
    }

    Source& src_;
    bool ok_ = true;
};

// A plain body in memory, read front to back.
class BodyCursor {
  public:
    BodyCursor(const uint8_t* body, int length) : p_(body), left_(body ? length : 0) {}
    const uint8_t* take(int n) {
        if (n <= 0 || n > left_) return nullptr;
        const uint8_t* r = p_;
        p_ += n;
        left_ -= n;
        return r;
    }
    int remaining() const { return left_; }

  private:
    const uint8_t* p_;
    int left_;
};

}  // namespace zembla
