// Byte pieces of the wire that are not texts or integers:
// - Opaque<N>: bytes the client does not interpret; kept so that what is
//   stored and passed on stays unchanged.
// - SecretBytes: the cookies of the log-in, in place; never printed.
// - RecordList<T>: a run of packed records in place (in the received message,
//   or in the caller's array when building). Nothing is copied or allocated;
//   the list is valid while the bytes it points at are.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace zembla {

static_assert(std::endian::native == std::endian::little,
              "the packed records are images of the little-endian wire");

template <size_t N>
struct Opaque {
    uint8_t bytes[N] = {};
    bool operator==(const Opaque&) const = default;
};

struct SecretBytes {
    const uint8_t* data = nullptr;
    int32_t size = 0;
};

template <class T>
class RecordList {
    static_assert(std::is_trivially_copyable_v<T> && alignof(T) == 1, "a packed wire record");

  public:
    RecordList() = default;
    explicit RecordList(std::span<const T> items)
        : data_(reinterpret_cast<const uint8_t*>(items.data())), count_(static_cast<int32_t>(items.size())) {}

    int32_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Item i, copied out of the bytes (they need not be aligned).
    T at(int32_t i) const {
        T item;
        std::memcpy(&item, data_ + static_cast<size_t>(i) * sizeof(T), sizeof(T));
        return item;
    }
    const uint8_t* bytes() const { return data_; }
    size_t byteSize() const { return static_cast<size_t>(count_) * sizeof(T); }

    // The reader's side: the count first, then the bytes once they are reached.
    void setCount(int32_t count) { count_ = count; }
    void setBytes(const uint8_t* data) { data_ = data; }

  private:
    const uint8_t* data_ = nullptr;
    int32_t count_ = 0;
};

}  // namespace zembla
