/*
 * Adapts libvorbisfile to two sources, a FILE* or a byte span, through static callbacks that share
 * one Source. openFile and openMemory reset the source and call start. start opens the stream,
 * checks its format and records the channels, rate and total length. read then pulls interleaved
 * 16-bit frames until the request is met or the stream ends. close clears the vorbis state, which
 * closes the file through closeCb.
 */
#include "sound/OggDecoder.h"

#include <algorithm>

namespace zembla {

OggDecoder::~OggDecoder() {
    close();
}

size_t OggDecoder::readCb(void* ptr, size_t size, size_t count, void* source) {
    auto* s = static_cast<Source*>(source);
    if (size == 0 || count == 0) return 0;
    if (s->file) return std::fread(ptr, size, count, s->file);
    // The min keeps this at zero if the position lies past the end of the span.
    const size_t left = s->memory.size() - std::min(s->at, s->memory.size());
    // Only whole items are copied. For example, with size 4 and 10 bytes left, n = 2 and 8 bytes
    // move.
    const size_t n = std::min(count, left / size);
    std::copy_n(s->memory.data() + s->at, n * size, static_cast<uint8_t*>(ptr));
    s->at += n * size;
    return n;
}

int OggDecoder::seekCb(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<Source*>(source);
    if (s->file) return fseeko(s->file, offset, whence);
    int64_t base = 0;
    if (whence == SEEK_CUR) base = int64_t(s->at);
    if (whence == SEEK_END) base = int64_t(s->memory.size());
    const int64_t to = base + offset;
    // A seek outside [0, size] fails and leaves the position unchanged. For example, SEEK_END with
    // -10 on 100 bytes sets at = 90.
    if (to < 0 || to > int64_t(s->memory.size())) return -1;
    s->at = size_t(to);
    return 0;
}

int OggDecoder::closeCb(void* source) {
    auto* s = static_cast<Source*>(source);
    if (s->file) std::fclose(s->file);
    // Clearing the pointer makes a second close harmless.
    s->file = nullptr;
    return 0;
}

long OggDecoder::tellCb(void* source) {
    auto* s = static_cast<Source*>(source);
    return s->file ? long(ftello(s->file)) : long(s->at);
}

bool OggDecoder::openFile(const std::string& path) {
    close();
    // Clears the previous file pointer and memory position; close has already released the file.
    source_ = Source{};
    source_.file = std::fopen(path.c_str(), "rb");
    if (!source_.file) return false;
    return start();
}

bool OggDecoder::openMemory(std::span<const uint8_t> bytes) {
    close();
    source_ = Source{};
    source_.memory = bytes;
    return start();
}

bool OggDecoder::start() {
    const ov_callbacks callbacks{&OggDecoder::readCb, &OggDecoder::seekCb, &OggDecoder::closeCb,
                                 &OggDecoder::tellCb};
    if (ov_open_callbacks(&source_, &vf_, nullptr, 0, callbacks) != 0) {
        // On failure the callbacks' close is not called: the file is ours to close.
        closeCb(&source_);
        return false;
    }
    // Set before the checks below so that close runs ov_clear on a refused stream.
    open_ = true;
    const vorbis_info* info = ov_info(&vf_, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate < 1 || info->rate > 384000) {
        close();
        return false;
    }
    channels_ = info->channels;
    rate_ = int(info->rate);
    // An unseekable or failing total becomes -1.
    const ogg_int64_t total = ov_seekable(&vf_) ? ov_pcm_total(&vf_, -1) : OV_EINVAL;
    totalFrames_ = total >= 0 ? int64_t(total) : -1;
    section_ = 0;
    return true;
}

void OggDecoder::close() {
    if (open_) ov_clear(&vf_);  // closes the source through the callback
    open_ = false;
    channels_ = rate_ = 0;
    totalFrames_ = -1;
}

size_t OggDecoder::read(int16_t* out, size_t frames) {
    if (!open_ || frames == 0) return 0;
    // Two bytes per sample. Stereo gives 4 bytes per frame, so 4096 frames ask for 16384 bytes.
    const size_t frameBytes = size_t(channels_) * 2;
    char* dst = reinterpret_cast<char*>(out);
    size_t want = frames * frameBytes, got = 0;
    int holes = 0;
    while (want > 0) {
        int section = 0;
        // The arguments request little-endian, 2-byte, signed samples. Each call is capped at 1
        // MiB so the length fits in an int.
        const long n = ov_read(&vf_, dst + got, int(std::min<size_t>(want, 1 << 20)), 0, 2, 1, &section);
        if (n == 0) break;
        if (n < 0) {
            // A hole is a gap in the data; a few in a row, or anything worse, ends the stream.
            if (n == OV_HOLE && ++holes < 8) continue;
            break;
        }
        // A chained stream that changes its format mid-way ends here.
        const vorbis_info* info = ov_info(&vf_, section);
        // Only the channel count is compared with the opening one.
        if (!info || info->channels != channels_) break;
        // The hole count restarts after each good read, so only 8 holes in a row end the read.
        holes = 0;
        got += size_t(n);
        want -= size_t(n);
    }
    // Bytes of a trailing partial frame are not counted.
    return got / frameBytes;
}

bool OggDecoder::rewind() {
    return open_ && ov_seekable(&vf_) && ov_pcm_seek(&vf_, 0) == 0;
}

}  // namespace zembla
