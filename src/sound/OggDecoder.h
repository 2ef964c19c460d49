// OggDecoder: an Ogg Vorbis stream read through libvorbisfile's callbacks,
// from a file or from bytes in memory, as interleaved signed 16-bit samples.
// Streams of more than two channels or without a rate are refused at open.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include <vorbis/vorbisfile.h>

namespace zembla {

class OggDecoder {
  public:
    OggDecoder() = default;
    ~OggDecoder();
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    // False when the source is not a Vorbis stream we can play (the
    // decoder is then closed). The memory must outlive the decoder.
    bool openFile(const std::string& path);
    bool openMemory(std::span<const uint8_t> bytes);
    void close();
    bool isOpen() const { return open_; }

    int channels() const { return channels_; }
    int rate() const { return rate_; }
    // Frames in the whole stream, or -1 when the stream does not say.
    int64_t totalFrames() const { return totalFrames_; }

    // Decodes up to `frames` frames; fewer at the end, 0 when the stream
    // has ended or cannot be decoded further.
    size_t read(int16_t* out, size_t frames);
    // Back to the first sample; false when the stream cannot seek.
    bool rewind();

  private:
    struct Source {
        std::FILE* file = nullptr;
        std::span<const uint8_t> memory;
        size_t at = 0;
    };
    static size_t readCb(void* ptr, size_t size, size_t count, void* source);
    static int seekCb(void* source, ogg_int64_t offset, int whence);
    static int closeCb(void* source);
    static long tellCb(void* source);
    bool start();

    OggVorbis_File vf_{};
    Source source_;
    bool open_ = false;
    int channels_ = 0;
    int rate_ = 0;
    int64_t totalFrames_ = -1;
    int section_ = 0;
};

}  // namespace zembla
