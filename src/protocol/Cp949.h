// Text conversion between code page 949 (on the wire and in stored data) and
// UTF-8 (everywhere inside the program).
//
// Each thread opens one iconv handle per direction on first use and keeps it;
// a conversion allocates nothing. Bytes that are not valid CP949, and UTF-8
// characters that CP949 cannot hold, become '?' (one byte either way, so a
// conversion never grows past the bounds given below and never fails).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zembla {

class Cp949 {
  public:
    // UTF-8 bytes needed for n CP949 bytes in the worst case: a double-byte
    // character becomes at most three UTF-8 bytes, any single byte one.
    static constexpr size_t utf8Bound(size_t n) { return n / 2 * 3 + n % 2; }

    // Length of the longest prefix of `text` (CP949) of at most `max` bytes
    // that does not end in the middle of a double-byte character.
    static size_t fitLength(const uint8_t* text, size_t n, size_t max);

    // Converts n CP949 bytes to UTF-8 into out (cap bytes, NUL not counted:
    // the caller terminates). Returns the UTF-8 length. With cap >=
    // utf8Bound(n) the whole text is converted.
    static size_t toUtf8(const uint8_t* text, size_t n, char* out, size_t cap);
    // The whole CP949 text as a UTF-8 string (allocates: not for per-frame use).
    static std::string toUtf8String(std::string_view cp949);

    // Converts UTF-8 to CP949 into out, writing at most cap bytes and never
    // half a double-byte character. Returns the CP949 length.
    static size_t fromUtf8(std::string_view utf8, uint8_t* out, size_t cap);

    // Length of a fixed-width field up to its first NUL (or the whole width).
    static size_t fieldLength(const uint8_t* field, size_t width);
};

}  // namespace zembla
