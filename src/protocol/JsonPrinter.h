// JsonPrinter: the visitor that prints a message's fields (and the records in
// them) as one JSON object. Texts are printed as UTF-8; bytes the client does
// not interpret as hex; the cookies only by their length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/WireBytes.h"
#include "protocol/WireText.h"

namespace zembla {

class JsonPrinter {
  public:
    explicit JsonPrinter(std::string& out) : out_(out) {}

    // Objects and arrays; a null name is an array element.
    void beginObject(const char* name);
    void endObject();
    void beginArray(const char* name);
    void endArray();

    void i32(const char* name, int32_t v) { number(name, v); }
    void i16(const char* name, int16_t v) { number(name, v); }
    void u16(const char* name, uint16_t v) { number(name, v); }
    void u8(const char* name, uint8_t v) { number(name, v); }
    void string(const char* name, std::string_view utf8);
    void hex(const char* name, const uint8_t* bytes, size_t n);
    // A value that is already JSON.
    void json(const char* name, std::string_view value);

    template <size_t N>
    void text(const char* name, const Text<N>& t) {
        string(name, t.view());
    }
    template <size_t N>
    void raw(const char* name, const RawText<N>& t) {
        string(name, t.text().view());
    }
    template <size_t N>
    void opaque(const char* name, const Opaque<N>& o) {
        hex(name, o.bytes, N);
    }
    template <class R>
    void record(const char* name, const R& r) {
        beginObject(name);
        r.describe(*this);
        endObject();
    }
    template <class R, size_t K>
    void record(const char* name, const R (&r)[K]) {
        records(name, r, static_cast<int>(K));
    }
    template <class L, size_t M>
    void counted(const char* name, const CountedText<M>& t) {
        string(name, t.view());
    }
    template <class L, size_t M>
    void countedLength(const char*, const CountedText<M>&) {}
    template <size_t M>
    void countedBody(const char* name, const CountedText<M>& t) {
        string(name, t.view());
    }
    template <class L, class T>
    void count(const char* name, const RecordList<T>& list) {
        number(name, list.size());
    }
    template <class T>
    void items(const char* name, const RecordList<T>& list) {
        beginArray(name);
        for (int32_t i = 0; i < list.size(); ++i) record(nullptr, list.at(i));
        endArray();
    }
    // Cookies: never their content.
    void secret(const char* name, const SecretBytes&, int32_t length);

    // Arrays inside the records.
    template <class F>
    void array(const char* name, int n, F each) {
        beginArray(name);
        for (int i = 0; i < n; ++i) each(*this, i);
        endArray();
    }
    template <class R>
    void records(const char* name, const R* items, int n) {
        array(name, n, [&](JsonPrinter& p, int i) { p.record(nullptr, items[i]); });
    }
    template <size_t N>
    void raws(const char* name, const RawText<N>* items, int n) {
        array(name, n, [&](JsonPrinter& p, int i) { p.raw(nullptr, items[i]); });
    }
    void bytes(const char* name, const uint8_t* items, int n) {
        array(name, n, [&](JsonPrinter& p, int i) { p.u8(nullptr, items[i]); });
    }

  private:
    void key(const char* name);
    void number(const char* name, int64_t v);

    std::string& out_;
    bool first_ = true;
};

}  // namespace zembla
