#include "net/ZipCodec.h"

namespace zembla {

ZipCodec::ZipCodec() {
    deflaterReady_ = deflateInit(&deflater_, Z_DEFAULT_COMPRESSION) == Z_OK;
    inflaterReady_ = inflateInit(&inflater_) == Z_OK;
}

ZipCodec::~ZipCodec() {
    if (deflaterReady_) {
        deflateEnd(&deflater_);
    }
    if (inflaterReady_) {
        inflateEnd(&inflater_);
    }
}

int ZipCodec::compressBound(int length) const {
    return length < 0 ? 0 : static_cast<int>(::compressBound(static_cast<uLong>(length)));
}

int ZipCodec::compress(const uint8_t* src, int length, uint8_t* dst, int capacity) {
    if (!deflaterReady_ || length < 0 || capacity < 0 || (length > 0 && src == nullptr) || dst == nullptr ||
        deflateReset(&deflater_) != Z_OK) {
        return -1;
    }
    deflater_.next_in = const_cast<Bytef*>(src);
    deflater_.avail_in = static_cast<uInt>(length);
    deflater_.next_out = dst;
    deflater_.avail_out = static_cast<uInt>(capacity);
    if (deflate(&deflater_, Z_FINISH) != Z_STREAM_END) {
        return -1;
    }
    return static_cast<int>(deflater_.total_out);
}

// As uncompress: the whole stream must end within `capacity` output bytes.
int ZipCodec::decompress(const uint8_t* src, int length, uint8_t* dst, int capacity) {
    if (!inflaterReady_ || length <= 0 || capacity < 0 || src == nullptr ||
        (capacity > 0 && dst == nullptr) || inflateReset(&inflater_) != Z_OK) {
        return -1;
    }
    inflater_.next_in = const_cast<Bytef*>(src);
    inflater_.avail_in = static_cast<uInt>(length);
    // inflate makes no progress without output room, so an empty destination
    // gets one spare byte; a stream that uses it is still refused.
    uint8_t spare = 0;
    inflater_.next_out = capacity > 0 ? dst : &spare;
    inflater_.avail_out = capacity > 0 ? static_cast<uInt>(capacity) : 1;
    if (inflate(&inflater_, Z_FINISH) != Z_STREAM_END || inflater_.total_out > static_cast<uLong>(capacity)) {
        return -1;
    }
    return static_cast<int>(inflater_.total_out);
}

}  // namespace zembla
