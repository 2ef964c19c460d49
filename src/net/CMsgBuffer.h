// CMsgBuffer: a pool of 20 reusable message blocks. The program has two: the
// build pool (messages being built, decompression) and the send pool (the
// scrambled copy of each outgoing message). Blocks grow but are never freed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zembla {

class CMsgBuffer {
  public:
    static constexpr int kEntries = 20;
    static constexpr size_t kMinBlock = 16000;

    struct Entry {
        bool inUse = false;
        std::unique_ptr<uint8_t[]> block;
        size_t capacity = 0;
    };

    // Up to 20 times: advance the cursor (wrapping) and take the entry if it is free.
    Entry* get();
    // An entry without a block gets max(n, 16000) bytes; a smaller block is
    // replaced by one of 2n bytes with the old content copied. The block may move.
    uint8_t* ensure(Entry* entry, size_t n);
    void release(Entry* entry);

    static CMsgBuffer& buildPool();
    static CMsgBuffer& sendPool();

  private:
    Entry entries_[kEntries];
    int cursor_ = -1;
};

}  // namespace zembla
