// ByteCursor: a bounds-checked read position over bytes in memory. Every read
// checks what remains first; a failed read leaves the position where it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zembla {

class ByteCursor {
  public:
    ByteCursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    size_t position() const { return pos_; }
    size_t remaining() const { return size_ - pos_; }
    bool atEnd() const { return pos_ == size_; }
    // The bytes at an earlier position (for keeping a block already read).
    const uint8_t* at(size_t position) const { return data_ + (position <= size_ ? position : size_); }
    // Moves to an earlier position (never past the end).
    void rewind(size_t position) { pos_ = position <= size_ ? position : size_; }

    // The next n bytes in place, advancing; nullptr when fewer remain.
    const uint8_t* take(size_t n) {
        if (n > remaining()) return nullptr;
        const uint8_t* p = data_ + pos_;
        pos_ += n;
        return p;
    }
    bool skip(size_t n) { return take(n) != nullptr; }

    // A packed record (or integer) copied out of the bytes.
    template <typename T>
    bool read(T& out) {
        const uint8_t* p = take(sizeof(T));
        if (!p) return false;
        std::memcpy(&out, p, sizeof(T));
        return true;
    }

    // True when the next n bytes equal `bytes`; does not move.
    bool peekEquals(const void* bytes, size_t n) const {
        return n <= remaining() && std::memcmp(data_ + pos_, bytes, n) == 0;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace zembla
