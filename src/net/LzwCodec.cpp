/*
 * Implements 12-bit LZW. The compressor grows a hashed (prefix, byte) dictionary and writes codes
 * through CodeWriter. The decompressor reads codes through CodeReader and rebuilds the same
 * dictionary one step behind, spelling each code backwards through its prefix chain. Each call
 * starts a fresh dictionary, and the object's tables are its only working memory.
 */
#include "net/LzwCodec.h"

#include <algorithm>
#include <iterator>

namespace zembla {

namespace {

constexpr int kCodeBits = 12;

// Codes enter a 32-bit accumulator just below the bits already pending; whole
// bytes leave from the top.
class CodeWriter {
  public:
    CodeWriter(uint8_t* dst, int capacity) : dst_(dst), capacity_(capacity) {}
    bool put(uint32_t code) {
        // After a flush at most 7 bits are pending, so the code always fits; 0xABC then 0x123 give
        // the bytes 0xAB, 0xC1, 0x23.
        acc_ |= code << (32 - kCodeBits - pending_);
        pending_ += kCodeBits;
        while (pending_ >= 8) {
            if (written_ >= capacity_) {
                return false;
            }
            dst_[written_++] = static_cast<uint8_t>(acc_ >> 24);
            acc_ <<= 8;
            pending_ -= 8;
        }
        return true;
    }
    int written() const { return written_; }

  private:
    uint8_t* dst_;
    int capacity_;
    int written_ = 0;
    uint32_t acc_ = 0;
    int pending_ = 0;
};

class CodeReader {
  public:
    CodeReader(const uint8_t* src, int length) : src_(src), length_(length) {}
    // False when the input ends inside the code.
    bool get(int& code) {
        while (pending_ < kCodeBits) {
            if (read_ >= length_) {
                return false;
            }
            // Each byte lands just below the pending bits, and the top 12 bits form the next code;
            // bits left after the last whole code are dropped.
            acc_ |= static_cast<uint32_t>(src_[read_++]) << (24 - pending_);
            pending_ += 8;
        }
        code = static_cast<int>(acc_ >> (32 - kCodeBits));
        acc_ <<= kCodeBits;
        pending_ -= kCodeBits;
        return true;
    }

  private:
    const uint8_t* src_;
    int length_;
    int read_ = 0;
    uint32_t acc_ = 0;
    int pending_ = 0;
};

}  // namespace

int LzwCodec::compressBound(int length) const {
    // At most one 12-bit code per byte, then the end code and the flush code.
    return length < 0 ? 0 : (length + 2) * 3 / 2 + 2;
}

// First slot (byte x 16) XOR prefix; on a collision step back by
// (5021 - first slot), or by 1 from slot 0, wrapping below 0.
int LzwCodec::findSlot(int prefix, uint8_t next) const {
    // prefix and next << 4 are both below 4096, so the first slot is too. 5021 is prime, so any
    // step visits every slot, and with at most 3839 strings stored the probe always ends.
    int slot = (next << 4) ^ prefix;
    int step = slot == 0 ? 1 : kTableSize - slot;
    for (;;) {
        if (slotCode_[slot] == -1 || (slotPrefix_[slot] == prefix && slotByte_[slot] == next)) {
            return slot;
        }
        slot -= step;
        if (slot < 0) {
            slot += kTableSize;
        }
    }
}

int LzwCodec::compress(const uint8_t* src, int length, uint8_t* dst, int capacity) {
    if (length < 0 || capacity < 0 || dst == nullptr || (length > 0 && src == nullptr)) {
        return -1;
    }
    if (length == 0) {
        return 0;
    }
    // Only slotCode_ is reset: findSlot checks it first, so stale prefix and byte values are never
    // compared.
    std::fill(std::begin(slotCode_), std::end(slotCode_), int16_t{-1});
    CodeWriter out(dst, capacity);
    int nextCode = kFirstString;
    int string = src[0];
    for (int i = 1; i < length; ++i) {
        uint8_t next = src[i];
        int slot = findSlot(string, next);
        if (slotCode_[slot] != -1) {
            string = slotCode_[slot];
            continue;
        }
        // Once code 4094 is used the dictionary stops growing, but matching against it continues.
        if (nextCode <= kLastCode) {
            slotCode_[slot] = static_cast<int16_t>(nextCode++);
            slotPrefix_[slot] = static_cast<uint16_t>(string);
            slotByte_[slot] = next;
        }
        if (!out.put(static_cast<uint32_t>(string))) {
            return -1;
        }
        string = next;
    }
    // "ABAB" gives the codes 65, 66, 256, the end code and 0; 256 was made for "AB" while emitting
    // 65.
    if (!out.put(static_cast<uint32_t>(string)) || !out.put(kEndCode) || !out.put(0)) {
        return -1;
    }
    return out.written();
}

int LzwCodec::spell(int code, int depth) const {
    while (code >= kFirstString) {
        stack_[depth++] = codeByte_[code];
        code = codePrefix_[code];
    }
    stack_[depth++] = static_cast<uint8_t>(code);
    return depth;
}

int LzwCodec::decompress(const uint8_t* src, int length, uint8_t* dst, int capacity) {
    if (length < 0 || capacity < 0 || (capacity > 0 && dst == nullptr) || (length > 0 && src == nullptr)) {
        return -1;
    }
    if (length == 0) {
        return 0;
    }
    CodeReader in(src, length);
    int previous;
    // The first code is always a byte.
    if (!in.get(previous) || previous >= kFirstString || capacity < 1) {
        return -1;
    }
    int written = 0;
    dst[written++] = static_cast<uint8_t>(previous);
    uint8_t first = static_cast<uint8_t>(previous);
    int nextCode = kFirstString;
    int code;
    for (;;) {
        if (!in.get(code)) {
            return -1;  // the data ends without the end code
        }
        if (code == kEndCode) {
            break;
        }
        // The entry for the newest code is made one code late, so nextCode is the only unknown
        // code allowed. The table is not cleared between calls because codes above nextCode are
        // refused.
        if (code > nextCode) {
            return -1;
        }
        int depth;
        if (code == nextCode) {
            // Not made yet: the previous string followed by its own first byte.
            stack_[0] = first;
            depth = spell(previous, 1);
        } else {
            depth = spell(code, 0);
        }
        if (depth > capacity - written) {
            return -1;
        }
        // The stack holds the string reversed, so its last slot is the string's first byte, which
        // completes the entry for previous.
        first = stack_[depth - 1];
        while (depth > 0) {
            dst[written++] = stack_[--depth];
        }
        if (nextCode <= kLastCode) {
            codePrefix_[nextCode] = static_cast<uint16_t>(previous);
            codeByte_[nextCode] = first;
            ++nextCode;
        }
        previous = code;
    }
    // Bytes after the end code, such as the flush code, are never read.
    return written;
}

}  // namespace zembla
