// Expected wire bytes written out by hand in the tests, independently of the
// catalogue: little-endian integers, NUL-padded fixed fields, raw bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace zembla::test {

class ByteBuilder {
  public:
    ByteBuilder& i32(int32_t v) { return le(static_cast<uint32_t>(v), 4); }
    ByteBuilder& i16(int16_t v) { return le(static_cast<uint16_t>(v), 2); }
    ByteBuilder& u16(uint16_t v) { return le(v, 2); }
    ByteBuilder& u8(uint8_t v) { return le(v, 1); }
    // A char[width] field: the bytes, then NULs up to the width.
    ByteBuilder& field(std::string_view bytes, size_t width) {
        size_t at = bytes_.size();
        bytes_.resize(at + width, 0);
        std::memcpy(bytes_.data() + at, bytes.data(), std::min(bytes.size(), width));
        return *this;
    }
    ByteBuilder& raw(std::string_view bytes) { return field(bytes, bytes.size()); }
    ByteBuilder& raw(const std::vector<uint8_t>& bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    ByteBuilder& zeros(size_t n) { return fill(0, n); }
    ByteBuilder& fill(uint8_t b, size_t n) {
        bytes_.insert(bytes_.end(), n, b);
        return *this;
    }

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    size_t size() const { return bytes_.size(); }
    operator const std::vector<uint8_t>&() const { return bytes_; }  // NOLINT

  private:
    ByteBuilder& le(uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    std::vector<uint8_t> bytes_;
};

// "하급탐정" and "명탐정" in CP949, written out byte by byte.
inline const std::string kHageupCp949 = "\xC7\xCF\xB1\xDE\xC5\xBD\xC1\xA4";
inline const std::string kMyeongCp949 = "\xB8\xED\xC5\xBD\xC1\xA4";

}  // namespace zembla::test
