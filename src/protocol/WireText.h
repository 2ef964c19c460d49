// Text fields of the wire, with fixed capacity so that reading a message
// allocates nothing.
//
// - Text<N>: a char[N] field read as text. Holds UTF-8; on the wire it is CP949,
//   NUL-padded, at most N-1 bytes so that the field always ends with a NUL.
// - CountedText<Max>: a length followed by that many CP949 bytes. The receiver
//   keeps at most Max bytes, cut at a character boundary.
// - RawText<N> (RawId<N>): a char[N] field kept as the bytes received, byte for
//   byte, for ids and texts that are only stored and sent back. The records
//   hold every text field this way; text() gives the UTF-8 form for display.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "protocol/Cp949.h"

namespace zembla {

template <size_t N>
class Text {
    static_assert(N >= 1);

  public:
    static constexpr size_t kWidth = N;
    static constexpr size_t kCapacity = Cp949::utf8Bound(N);

    Text() = default;
    Text(std::string_view utf8) { set(utf8); }  // NOLINT: built from literals everywhere
    Text(const char* utf8) : Text(std::string_view(utf8)) {}

    // Keeps what the field will carry: at most maxBytes (≤ N-1) CP949 bytes,
    // never half a character.
    void set(std::string_view utf8, size_t maxBytes = N - 1) {
        uint8_t cp[N];
        size_t n = Cp949::fromUtf8(utf8, cp, std::min(maxBytes, N - 1));
        assignCp949(cp, n);
    }
    // The whole text when it is shorter than N CP949 bytes, otherwise empty.
    bool setIfFits(std::string_view utf8) {
        uint8_t cp[N + 1];
        size_t n = Cp949::fromUtf8(utf8, cp, N + 1);
        if (n >= N) {
            assignCp949(cp, 0);
            return false;
        }
        assignCp949(cp, n);
        return true;
    }

    std::string_view view() const { return {utf8_, size_}; }
    const char* c_str() const { return utf8_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool operator==(const Text& o) const { return view() == o.view(); }
    bool operator==(std::string_view utf8) const { return view() == utf8; }
    bool operator==(const char* utf8) const { return view() == utf8; }

    // Reads an N-byte field up to its first NUL.
    void readField(const uint8_t* field) { assignCp949(field, Cp949::fieldLength(field, N)); }
    // Writes all N bytes: the CP949 text (at most N-1 bytes), NUL padding.
    void writeField(uint8_t* field) const {
        std::memset(field, 0, N);
        Cp949::fromUtf8(view(), field, N - 1);
    }

  private:
    void assignCp949(const uint8_t* text, size_t n) {
        size_ = static_cast<uint32_t>(Cp949::toUtf8(text, n, utf8_, kCapacity));
        utf8_[size_] = '\0';
    }

    char utf8_[kCapacity + 1] = {};
    uint32_t size_ = 0;
};

template <size_t Max>
class CountedText {
  public:
    static constexpr size_t kMaxBytes = Max;
    static constexpr size_t kCapacity = Cp949::utf8Bound(Max);

    CountedText() = default;
    CountedText(std::string_view utf8) { set(utf8); }  // NOLINT
    CountedText(const char* utf8) : CountedText(std::string_view(utf8)) {}

    // Keeps at most Max CP949 bytes, never half a character.
    void set(std::string_view utf8) {
        uint8_t cp[Max];
        fromWire(cp, Cp949::fromUtf8(utf8, cp, Max));
    }

    std::string_view view() const { return {utf8_, size_}; }
    const char* c_str() const { return utf8_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool operator==(const CountedText& o) const { return view() == o.view(); }
    bool operator==(std::string_view utf8) const { return view() == utf8; }
    bool operator==(const char* utf8) const { return view() == utf8; }

    // The n bytes received; at most Max of them are kept, cut at a character boundary.
    void fromWire(const uint8_t* text, size_t n) {
        size_t keep = Cp949::fitLength(text, n, Max);
        size_ = static_cast<uint32_t>(Cp949::toUtf8(text, keep, utf8_, kCapacity));
        utf8_[size_] = '\0';
    }
    // The CP949 form into out (Max bytes); returns its length.
    size_t toWire(uint8_t* out) const { return Cp949::fromUtf8(view(), out, Max); }

    // Where the length travels apart from the text (the item list), the reader
    // keeps the length here until it reaches the text.
    int64_t declaredLength = 0;

  private:
    char utf8_[kCapacity + 1] = {};
    uint32_t size_ = 0;
};

// A char[N] field as the bytes received. Alignment 1, no padding: it is used
// directly inside the packed records.
template <size_t N>
struct RawText {
    char bytes[N] = {};

    // The CP949 bytes up to the first NUL.
    std::string_view view() const { return {bytes, Cp949::fieldLength(data(), N)}; }
    Text<N> text() const {
        Text<N> t;
        t.readField(data());
        return t;
    }
    bool empty() const { return bytes[0] == '\0'; }

    // From UTF-8: at most N-1 CP949 bytes, the rest NUL.
    void set(std::string_view utf8) { Text<N>(utf8).writeField(data()); }
    // From CP949 bytes already in wire form: at most N-1 of them, the rest NUL.
    void setBytes(std::string_view cp949) {
        std::memset(bytes, 0, N);
        std::memcpy(bytes, cp949.data(), std::min(cp949.size(), N - 1));
    }

    bool operator==(const RawText& o) const { return view() == o.view(); }
    bool sameBytes(std::string_view cp949) const { return view() == cp949; }

    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(bytes); }
    uint8_t* data() { return reinterpret_cast<uint8_t*>(bytes); }
};

template <size_t N>
using RawId = RawText<N>;

}  // namespace zembla
