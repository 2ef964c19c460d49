#include "protocol/Cp949.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zembla {

namespace {

// One handle per direction and thread, opened on first use, closed when the
// thread ends. A handle that cannot be opened leaves the conversion to the
// fallback (ASCII kept, everything else '?').
class IconvHandle {
  public:
    IconvHandle(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~IconvHandle() {
        if (valid()) iconv_close(cd_);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

  private:
    iconv_t cd_;
};

IconvHandle& toUtf8Handle() {
    thread_local IconvHandle handle("UTF-8", "CP949");
    return handle;
}

IconvHandle& fromUtf8Handle() {
    thread_local IconvHandle handle("CP949", "UTF-8");
    return handle;
}

bool isLeadByte(uint8_t b) {
    return b >= 0x81 && b <= 0xFE;
}

// Length of the UTF-8 sequence that starts with b (1 for a stray byte).
size_t utf8SequenceLength(uint8_t b) {
    if (b >= 0xF0 && b <= 0xF4) return 4;
    if (b >= 0xE0) return b <= 0xEF ? 3 : 1;
    if (b >= 0xC2) return 2;
    return 1;
}

// Runs iconv over the whole input; an invalid or incomplete sequence becomes
// one '?' and `skip(in)` input bytes are passed over. Stops when out is full.
template <class Skip>
size_t convert(IconvHandle& handle, const char* in, size_t n, char* out, size_t cap, Skip skip) {
    char* outStart = out;
    iconv(handle.get(), nullptr, nullptr, nullptr, nullptr);  // reset the shift state
    while (n > 0) {
        char* inPtr = const_cast<char*>(in);
        size_t inLeft = n;
        size_t outLeft = cap - static_cast<size_t>(out - outStart);
        size_t r = iconv(handle.get(), &inPtr, &inLeft, &out, &outLeft);
        in = inPtr;
        n = inLeft;
        if (r != static_cast<size_t>(-1)) break;
        if (errno == E2BIG || outLeft == 0) break;
        // EILSEQ or EINVAL: replace the offending sequence.
        *out++ = '?';
        // glibc reports some CP949 pairs (A2E8, for one) as invalid after it
        // has consumed them; then nothing is left to pass over.
        if (n == 0) break;
        size_t s = std::min(skip(reinterpret_cast<const uint8_t*>(in), n), n);
        in += s;
        n -= s;
        iconv(handle.get(), nullptr, nullptr, nullptr, nullptr);
    }
    return static_cast<size_t>(out - outStart);
}

// Without a handle: ASCII passes, every other character becomes '?'.
size_t fallbackToUtf8(const uint8_t* text, size_t n, char* out, size_t cap) {
    size_t o = 0;
    for (size_t i = 0; i < n && o < cap; ++o) {
        bool ascii = text[i] < 0x80;
        out[o] = ascii ? static_cast<char>(text[i]) : '?';
        i += (!ascii && isLeadByte(text[i]) && i + 1 < n) ? 2 : 1;
    }
    return o;
}

size_t fallbackFromUtf8(std::string_view utf8, uint8_t* out, size_t cap) {
    size_t o = 0;
    for (size_t i = 0; i < utf8.size() && o < cap; ++o) {
        uint8_t b = static_cast<uint8_t>(utf8[i]);
        out[o] = b < 0x80 ? b : '?';
        i += utf8SequenceLength(b);
    }
    return o;
}

}  // namespace

size_t Cp949::fitLength(const uint8_t* text, size_t n, size_t max) {
    if (n <= max) return n;
    size_t i = 0;
    while (i < max) {
        size_t step = isLeadByte(text[i]) ? 2 : 1;
        if (i + step > max) break;
        i += step;
    }
    return i;
}

size_t Cp949::fieldLength(const uint8_t* field, size_t width) {
    const void* nul = std::memchr(field, 0, width);
    return nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - field) : width;
}

std::string Cp949::toUtf8String(std::string_view cp949) {
    std::string out(utf8Bound(cp949.size()), '\0');
    out.resize(toUtf8(reinterpret_cast<const uint8_t*>(cp949.data()), cp949.size(), out.data(), out.size()));
    return out;
}

size_t Cp949::toUtf8(const uint8_t* text, size_t n, char* out, size_t cap) {
    IconvHandle& h = toUtf8Handle();
    if (!h.valid()) return fallbackToUtf8(text, n, out, cap);
    // A lead byte whose pair is invalid is passed over alone so that a
    // following ASCII byte survives.
    return convert(h, reinterpret_cast<const char*>(text), n, out, cap,
                   [](const uint8_t*, size_t) { return size_t{1}; });
}

size_t Cp949::fromUtf8(std::string_view utf8, uint8_t* out, size_t cap) {
    IconvHandle& h = fromUtf8Handle();
    if (!h.valid()) return fallbackFromUtf8(utf8, out, cap);
    return convert(h, utf8.data(), utf8.size(), reinterpret_cast<char*>(out), cap,
                   [](const uint8_t* p, size_t left) {
                       size_t s = utf8SequenceLength(p[0]);
                       return s <= left ? s : left;
                   });
}

}  // namespace zembla
