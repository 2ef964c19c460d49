/*
 * Parses RIFF WAVE bytes into interleaved 16-bit samples, and reads files from disk for it.
 * parseWave checks the RIFF/WAVE header, then walks chunks up to the smaller of the file length
 * and the RIFF size. A "fmt " chunk is decoded by readFormat into a Format, and the first "data"
 * chunk after it is converted one sample at a time by sampleAt. readWaveFile loads the bytes with
 * readWholeFile and hands them to parseWave. Every failure leaves the output empty.
 */
#include "sound/WaveFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zembla {

namespace {

enum : uint16_t { kPcm = 1, kFloat = 3, kALaw = 6, kMuLaw = 7, kExtensible = 0xFFFE };

uint16_t u16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}
uint32_t u32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Decodes a mu-law byte. The byte is inverted and split into a sign, a 3-bit exponent and a 4-bit
// mantissa, and the biased magnitude is shifted by the exponent. Example: 0xFF inverts to 0, which
// gives magnitude 0x84 and a sample of 0x84 - 0x84 = 0.
int16_t muLaw(uint8_t v) {
    v = uint8_t(~v);
    const int exponent = (v >> 4) & 7, mantissa = v & 15;
    const int magnitude = ((mantissa << 3) + 0x84) << exponent;
    return int16_t((v & 0x80) ? 0x84 - magnitude : magnitude - 0x84);
}

// Decodes an A-law byte. Exponent 0 is a linear segment and higher exponents shift. Example: 0xD5
// ^ 0x55 = 0x80; exponent 0 and mantissa 0 give magnitude 8, and the set sign bit keeps it at +8.
int16_t aLaw(uint8_t v) {
    v ^= 0x55;
    const int exponent = (v >> 4) & 7, mantissa = v & 15;
    int magnitude = exponent == 0 ? (mantissa << 4) + 8 : ((mantissa << 4) + 0x108) << (exponent - 1);
    return int16_t((v & 0x80) ? magnitude : -magnitude);
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    uint32_t rate = 0;
    int bits = 0;
    int blockAlign = 0;
};

// Returns BadChunk for a body under 16 bytes, or under 40 when extensible. Returns Unsupported for
// any tag and width pair not listed below.
WaveError readFormat(const uint8_t* p, uint32_t size, Format& f) {
    if (size < 16) return WaveError::BadChunk;
    f.tag = u16(p);
    f.channels = u16(p + 2);
    f.rate = u32(p + 4);
    f.blockAlign = u16(p + 12);
    f.bits = u16(p + 14);
    if (f.tag == kExtensible) {
        if (size < 40) return WaveError::BadChunk;
        f.tag = u16(p + 24);  // the sub-format GUID starts with the plain tag
    }
    const bool widthOk = (f.tag == kPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32)) ||
                         (f.tag == kFloat && f.bits == 32) ||
                         ((f.tag == kALaw || f.tag == kMuLaw) && f.bits == 8);
    // A channel count of zero is refused here, which keeps the frame size computed below nonzero
    // for parseWave's division. Stereo 24-bit, for example, gets 2 * 24 / 8 = 6 bytes.
    if (!widthOk || f.channels < 1 || f.channels > 2 || f.rate < 1 || f.rate > 384000)
        return WaveError::Unsupported;
    // The frame size is ours, not the header's: a lying block align cannot
    // make us read past a frame.
    f.blockAlign = f.channels * f.bits / 8;
    return WaveError::None;
}

// Handles the companded and float tags first; all other data is integer PCM chosen by width. Wider
// PCM keeps its top two bytes (p + 1 for 24 bits, p + 2 for 32), which are the most significant in
// little-endian order.
int16_t sampleAt(const Format& f, const uint8_t* p) {
    switch (f.tag) {
        case kALaw:
            return aLaw(*p);
        case kMuLaw:
            return muLaw(*p);
        case kFloat: {
            float v;
            std::memcpy(&v, p, 4);
            if (!(v == v)) v = 0;  // NaN
            v = v > 1.f ? 1.f : v < -1.f ? -1.f : v;
            return int16_t(v * 32767.f);
        }
        default:
            break;
    }
    switch (f.bits) {
        case 8:
            // Unsigned, with 128 as silence: 0x80 gives 0, 0xFF gives 32512 and 0x00 gives -32768.
            return int16_t((int(*p) - 128) << 8);
        case 16:
            return int16_t(u16(p));
        case 24:
            return int16_t(u16(p + 1));
        default:
            return int16_t(u16(p + 2));
    }
}

}  // namespace

const char* describe(WaveError e) {
    switch (e) {
        case WaveError::None:
            return "ok";
        case WaveError::Unreadable:
            return "cannot be read";
        case WaveError::NotWave:
            return "not a RIFF WAVE file";
        case WaveError::BadChunk:
            return "format chunk cut short";
        case WaveError::NoFormat:
            return "no format chunk before the data";
        case WaveError::Unsupported:
            return "unsupported format";
        case WaveError::NoData:
            return "no sound data";
    }
    return "?";
}

WaveError parseWave(std::span<const uint8_t> bytes, WaveData& out) {
    out = WaveData{};
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return WaveError::NotWave;
    // The RIFF size may lie either way; the file's own length bounds the walk,
    // and a size too small to hold even the "WAVE" mark holds no chunk.
    const size_t riffEnd = std::min<uint64_t>(bytes.size(), uint64_t(u32(bytes.data() + 4)) + 8);
    // The 64-bit sum above keeps a RIFF size of 0xFFFFFFFF from wrapping. For example, a 1000-byte
    // file claiming that size is walked only up to byte 1000.
    size_t at = 12;
    if (riffEnd < at) return WaveError::NoFormat;
    Format f;
    bool haveFormat = false;
    while (riffEnd - at >= 8) {
        const uint8_t* chunk = bytes.data() + at;
        const uint32_t size = u32(chunk + 4);
        const size_t remaining = riffEnd - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size > remaining) return WaveError::BadChunk;
            if (WaveError e = readFormat(chunk + 8, size, f); e != WaveError::None) return e;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return WaveError::NoFormat;
            const size_t frameBytes = size_t(f.blockAlign);
            // Example: a stereo 16-bit chunk claiming 1000 bytes with 603 left gives 603 / 4 = 150
            // frames, or 300 samples, and the partial frame is dropped.
            const size_t frames = std::min<size_t>(size, remaining) / frameBytes;
            if (frames == 0) return WaveError::NoData;
            const size_t count = frames * size_t(f.channels);
            const size_t width = size_t(f.bits / 8);
            out.samples.resize(count);
            const uint8_t* p = chunk + 8;
            for (size_t i = 0; i < count; ++i) out.samples[i] = sampleAt(f, p + i * width);
            out.channels = f.channels;
            out.rate = int(f.rate);
            return WaveError::None;
        }
        // A 5-byte chunk advances by 8 + 5 + 1 = 14. The pad byte can carry at one past riffEnd,
        // and the check below stops the walk before riffEnd - at could wrap.
        if (size > remaining) break;
        at += 8 + size + (size & 1);  // chunks are padded to an even length
        if (at > riffEnd) break;
    }
    return haveFormat ? WaveError::NoData : WaveError::NoFormat;
}

// Reads in 64 KiB blocks. End of file is told apart from an error by ferror after a zero-length
// read. Going past maxBytes, or an error, empties out.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) {
    out.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t block[65536];
    bool ok = true;
    for (;;) {
        const size_t n = std::fread(block, 1, sizeof block, f);
        if (n == 0) {
            ok = !std::ferror(f);
            break;
        }
        if (out.size() + n > maxBytes) {
            ok = false;
            break;
        }
        out.insert(out.end(), block, block + n);
    }
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

WaveError readWaveFile(const std::string& path, WaveData& out) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes, size_t(64) << 20)) {
        out = WaveData{};
        return WaveError::Unreadable;
    }
    return parseWave(bytes, out);
}

}  // namespace zembla
