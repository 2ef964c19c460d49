/*
 * Hands out pool entries round robin and grows each entry's block on demand. Release only marks an
 * entry free, so its block and capacity carry over to the next user of that slot.
 */
#include "net/CMsgBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace zembla {

CMsgBuffer::Entry* CMsgBuffer::get() {
    for (int tries = 0; tries < kEntries; ++tries) {
        // The cursor starts at -1, so the first get takes entry 0; later searches start just after
        // the last entry handed out.
        cursor_ = (cursor_ + 1) % kEntries;
        Entry& entry = entries_[cursor_];
        if (!entry.inUse) {
            entry.inUse = true;
            return &entry;
        }
    }
    return nullptr;
}

uint8_t* CMsgBuffer::ensure(Entry* entry, size_t n) {
    if (entry == nullptr) {
        return nullptr;
    }
    if (!entry->block) {
        size_t size = std::max(n, kMinBlock);
        // Zeroed so that fields a writer leaves alone (key index, check word)
        // never carry indeterminate bytes.
        entry->block.reset(new (std::nothrow) uint8_t[size]());
        entry->capacity = entry->block ? size : 0;
        return entry->block.get();
    }
    if (entry->capacity < n) {
        // Growth doubles the request: with capacity 16000 and n 20000 the block becomes 40000
        // bytes. On failure the old block and capacity stay and nullptr is returned.
        size_t size = n * 2;
        std::unique_ptr<uint8_t[]> grown(new (std::nothrow) uint8_t[size]());
        if (!grown) {
            return nullptr;
        }
        std::memcpy(grown.get(), entry->block.get(), entry->capacity);
        entry->block = std::move(grown);
        entry->capacity = size;
    }
    return entry->block.get();
}

void CMsgBuffer::release(Entry* entry) {
    if (entry != nullptr) {
        entry->inUse = false;
    }
}

CMsgBuffer& CMsgBuffer::buildPool() {
    static CMsgBuffer pool;
    return pool;
}

CMsgBuffer& CMsgBuffer::sendPool() {
    static CMsgBuffer pool;
    return pool;
}

}  // namespace zembla
