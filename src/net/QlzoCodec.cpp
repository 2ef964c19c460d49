/*
 * Implements both sides of the QLZO block format. compress runs compressStream, which walks the
 * input greedily and emits runs, hash-found back-references and literals through an Emitter. The
 * Emitter packs one token bit per item into 31-bit control words. compress falls back to a stored
 * block when compressing would not beat the input plus header. decompress reads the header, then
 * replays control bits: a set bit decodes one match or run token and clear bits copy a group of
 * literals, until it reaches a tail of literals only.
 */
#include "net/QlzoCodec.h"

#include <algorithm>
#include <cstring>

#include "net/QlzoFormat.h"

namespace zembla {

namespace {

using namespace qlzo;

// memcpy reads the four bytes at any alignment.
uint32_t read32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void write32(uint8_t* p, uint32_t v) {
    std::memcpy(p, &v, sizeof v);
}

// Up to four bytes at p, zero beyond the end of the input.
uint32_t readToken(const uint8_t* p, size_t available) {
    // Zero-filled so a token near the end of the input decodes without reading past it; the caller
    // then checks the token's real size against what is left.
    uint8_t bytes[4] = {0, 0, 0, 0};
    std::memcpy(bytes, p, std::min<size_t>(available, 4));
    return read32(bytes);
}

// Literal count by the low four bits of the control value: its trailing zero
// bits, at most four.
constexpr uint8_t kLiteralCount[16] = {4, 0, 1, 0, 2, 0, 1, 0, 3, 0, 1, 0, 2, 0, 1, 0};

// One decoded token: its size in the stream, and either a back-reference (offset, length) or a run
// of length copies of value.
struct Match {
    int bytes;  // token bytes
    uint32_t offset;
    uint32_t length;
    bool run;
    uint8_t value;
};

// Forms are tested from the fewest low bits up; a value that reaches the last return has low bits
// 1111 and is a run.
Match decodeToken(uint32_t f) {
    if ((f & 3) == 0) {
        return {1, (f & 0xFF) >> 2, 3, false, 0};
    }
    if ((f & 3) == 1) {
        return {2, (f & 0xFFFF) >> 2, 3, false, 0};
    }
    if ((f & 3) == 2) {
        return {2, (f & 0xFFFF) >> 6, ((f >> 2) & 0xF) + 3, false, 0};
    }
    if ((f & 7) == 3) {
        return {3, (f & 0xFFFFFF) >> 8, ((f >> 3) & 0x1F) + 3, false, 0};
    }
    if ((f & 0xF) == 7) {
        return {4, f >> 15, ((f >> 4) & 0x7FF) + 3, false, 0};
    }
    return {3, 0, (f >> 4) & 0xFFF, true, static_cast<uint8_t>(f >> 16)};
}

// Writes one match token; false when it would pass `limit`.
struct Emitter {
    uint8_t* dst;
    size_t out;
    size_t limit;
    // wordAt is the offset of the control word being filled, out is the next free output byte, and
    // word collects bits from the top down.
    size_t wordAt;
    uint32_t word = 0;
    int used = 0;

    // out never exceeds limit, so the subtraction cannot wrap.
    bool room(size_t n) const { return n <= limit - out; }

    // One token bit; a full control word is written and a new one reserved
    // just before the token that needs it.
    bool bit(bool match) {
        if (used == kTokenBits) {
            // After 31 shifts the first bit sits at bit 1; one more shift moves it to bit 0 under
            // the marker.
            write32(dst + wordAt, word >> 1 | kMarker);
            if (!room(4)) {
                return false;
            }
            wordAt = out;
            out += 4;
            word = 0;
            used = 0;
        }
        word = word >> 1 | (match ? kMarker : 0);
        ++used;
        return true;
    }
    bool literal(uint8_t b) {
        if (!bit(false) || !room(1)) {
            return false;
        }
        dst[out++] = b;
        return true;
    }
    bool token(uint32_t f, int bytes) {
        if (!bit(true) || !room(static_cast<size_t>(bytes))) {
            return false;
        }
        uint8_t le[4];
        write32(le, f);
        std::memcpy(dst + out, le, static_cast<size_t>(bytes));
        out += static_cast<size_t>(bytes);
        return true;
    }
    // A partial word is shifted down so its first bit lands at bit 0; with no bits used, only the
    // marker is written.
    void finish() { write32(dst + wordAt, used == 0 ? kMarker : (word >> (32 - used)) | kMarker); }
};

bool emitMatch(Emitter& e, uint32_t offset, uint32_t length) {
    // Picks the shortest form that holds the pair. Example: offset 40 with length 3 gives the
    // one-byte token 160, and offset 500 with length 10 gives the two-byte token 500 << 6 | 7 << 2
    // | 2.
    if (length == 3 && offset <= kMaxShortOffset) {
        return e.token(offset << 2, 1);
    }
    if (length == 3 && offset <= kMaxMediumOffset) {
        return e.token(offset << 2 | 1, 2);
    }
    if (length <= kMaxNearLength && offset <= kMaxNearOffset) {
        return e.token(offset << 6 | (length - 3) << 2 | 2, 2);
    }
    if (length <= kMaxFarLength && offset <= kMaxFarOffset) {
        return e.token(offset << 8 | (length - 3) << 3 | 3, 3);
    }
    // The limits compressStream keeps, lengths up to 2050 and offsets up to 131071, fit this
    // form's 11 length bits and 17 offset bits.
    return e.token(offset << 15 | (length - 3) << 4 | 7, 4);
}

uint32_t hashAt(const uint8_t* p) {
    uint32_t three =
        static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16;
    // Keeps the top kHashBits bits of the product, an index from 0 to 4095 into recent_.
    return (three * 2654435761u) >> (32 - QlzoCodec::kHashBits);
}

size_t runLength(const uint8_t* p, size_t max) {
    size_t n = 1;
    while (n < max && p[n] == p[0]) {
        ++n;
    }
    return n;
}

size_t matchLength(const uint8_t* a, const uint8_t* b, size_t max) {
    size_t n = 0;
    while (n < max && a[n] == b[n]) {
        ++n;
    }
    return n;
}

void writeHeader(uint8_t* dst, uint32_t blockSize, uint32_t decodedSize, uint32_t mode) {
    BlockHeader header{};
    header.blockSize = blockSize;
    header.decodedSize = decodedSize;
    header.mode = mode;
    std::memcpy(dst, &header, sizeof header);
}

}  // namespace

int QlzoCodec::compressBound(int length) const {
    return length < 0 ? 0 : length + static_cast<int>(sizeof(BlockHeader));
}

// Matches and runs end at least five bytes before the end, so that the
// decoder reaches its literal tail after a literal group.
int QlzoCodec::compressStream(const uint8_t* src, int length, uint8_t* dst, int limit) {
    // Runs shorter than six bytes are left to the hash search and to literals.
    constexpr size_t kMinRun = 6;
    const size_t n = static_cast<size_t>(length);
    // Example: n = 100 gives matchEnd 95, so no match or run covers bytes 95 to 99.
    const size_t matchEnd = n > kTailBytes ? n - kTailBytes - 1 : 0;
    // Cleared on every call so positions from a previous input are never used.
    std::memset(recent_, 0, sizeof recent_);
    // Output starts after the 32-byte header and a reserved first control word, 36 bytes in.
    Emitter e{dst, sizeof(BlockHeader) + 4, static_cast<size_t>(limit), sizeof(BlockHeader)};
    if (e.out > e.limit) {
        return -1;
    }
    size_t i = 0;
    while (i < n) {
        if (i + kMinMatch <= matchEnd) {
            size_t run = runLength(src + i, std::min<size_t>(kMaxRun, matchEnd - i));
            if (run >= kMinRun) {
                if (!e.token(static_cast<uint32_t>(src[i]) << 16 | static_cast<uint32_t>(run) << 4 | 0xF,
                             3)) {
                    return -1;
                }
                i += run;
                continue;
            }
            uint32_t h = hashAt(src + i);
            size_t candidate = recent_[h];
            // Stored as position + 1 so that 0 can mean empty.
            recent_[h] = static_cast<uint32_t>(i + 1);
            // A candidate is always an earlier position; a hash collision shows up as matchLength
            // returning less than 3.
            if (candidate != 0 && i - (candidate - 1) <= kMaxLongOffset) {
                size_t from = candidate - 1;
                // The source may overlap the current position; the decoder's forward byte-by-byte
                // copy reproduces such matches.
                size_t len = matchLength(src + from, src + i, std::min<size_t>(kMaxLongLength, matchEnd - i));
                if (len >= kMinMatch) {
                    if (!emitMatch(e, static_cast<uint32_t>(i - from), static_cast<uint32_t>(len))) {
                        return -1;
                    }
                    // Positions inside the match are hashed too, as long as three bytes remain to
                    // read.
                    for (size_t k = i + 1; k < i + len && k + kMinMatch <= n; ++k) {
                        recent_[hashAt(src + k)] = static_cast<uint32_t>(k + 1);
                    }
                    i += len;
                    continue;
                }
            }
        }
        if (!e.literal(src[i])) {
            return -1;
        }
        ++i;
    }
    e.finish();
    return static_cast<int>(e.out);
}

int QlzoCodec::compress(const uint8_t* src, int length, uint8_t* dst, int capacity) {
    const int header = static_cast<int>(sizeof(BlockHeader));
    if (length < 0 || capacity < header || dst == nullptr || (length > 0 && src == nullptr)) {
        return -1;
    }
    // Compressed output is capped one byte below the stored size, so it is kept only when strictly
    // smaller. Example: 10 literal bytes need 46 bytes against a limit of 41, so a 42-byte stored
    // block is written; length 0 gives a 32-byte stored block.
    int stored = header + length;
    int size = compressStream(src, length, dst, std::min(capacity, stored - 1));
    if (size > 0) {
        writeHeader(dst, static_cast<uint32_t>(size), static_cast<uint32_t>(length), kModeCompressed);
        return size;
    }
    if (capacity < stored) {
        return -1;
    }
    writeHeader(dst, static_cast<uint32_t>(stored), static_cast<uint32_t>(length), kModeStored);
    if (length > 0) {
        std::memcpy(dst + header, src, static_cast<size_t>(length));
    }
    return stored;
}

int QlzoCodec::decompress(const uint8_t* src, int length, uint8_t* dst, int capacity) {
    if (src == nullptr || (capacity > 0 && dst == nullptr) ||
        length < static_cast<int>(sizeof(BlockHeader)) || capacity < 0) {
        return -1;
    }
    BlockHeader header;
    std::memcpy(&header, src, sizeof header);
    const size_t size = header.decodedSize;
    // decodedSize comes from the input, so it is checked against the caller's buffer before
    // anything is written.
    if (size > static_cast<size_t>(capacity)) {
        return -1;
    }
    const size_t end = static_cast<size_t>(length);
    size_t in = sizeof(BlockHeader);
    // Any mode other than 1 is read as stored bytes.
    if (header.mode != kModeCompressed) {
        if (end - in < size) {
            return -1;
        }
        if (size > 0) {
            std::memcpy(dst, src + in, size);
        }
        return static_cast<int>(size);
    }

    // A value of 1 means only the marker is left, which makes the first pass load a control word.
    uint32_t control = 1;
    size_t out = 0;
    // Outputs of four bytes or fewer consist only of tail literals.
    bool tail = size <= kTailBytes;
    while (!tail) {
        if (control == 1) {
            if (end - in < 4) {
                return -1;
            }
            control = read32(src + in);
            in += 4;
        }
        if (control & 1) {
            control >>= 1;
            Match m = decodeToken(readToken(src + in, end - in));
            // Both the token's size and its output are checked before either is consumed.
            if (static_cast<size_t>(m.bytes) > end - in || m.length > size - out) {
                return -1;
            }
            in += static_cast<size_t>(m.bytes);
            if (m.run) {
                std::memset(dst + out, m.value, m.length);
            } else {
                // An offset of 0, or one reaching before the start of the output, is refused.
                if (m.offset == 0 || m.offset > out) {
                    return -1;
                }
                const uint8_t* from = dst + out - m.offset;
                if (m.offset >= m.length) {
                    std::memcpy(dst + out, from, m.length);
                } else {
                    for (uint32_t k = 0; k < m.length; ++k) {
                        dst[out + k] = from[k];  // forward, so a short offset repeats bytes
                    }
                }
            }
            out += m.length;
        } else {
            // control & 1 is 0 here, so the index is even and the count is 1 to 4; the marker is a
            // set bit, so a group never runs past it.
            size_t count = kLiteralCount[control & 0xF];
            if (count > end - in || count > size - out) {
                return -1;
            }
            std::memcpy(dst + out, src + in, count);
            in += count;
            out += count;
            control >>= count;
            // size is above 4 inside this loop, so the subtraction cannot wrap; the tail begins
            // only after a literal group.
            tail = out >= size - kTailBytes;
        }
    }
    // The tail: literals one by one; a control word is skipped unread.
    while (out < size) {
        if (control == 1) {
            if (end - in < 4) {
                return -1;
            }
            in += 4;
            // Loaded as the marker alone: each of the next 31 literals shifts once, so control
            // returns to 1 exactly at the next word boundary.
            control = kMarker;
        }
        if (in >= end) {
            return -1;
        }
        dst[out++] = src[in++];
        control >>= 1;
    }
    return static_cast<int>(size);
}

}  // namespace zembla
