// CodecPool: ready codec objects by codec number (the header's compression
// value divided by ten): 1 LZW, 2 LZO1X-1, 3 QLZO, 4 zlib.
//
// Each codec has its own stack of idle objects under its own lock, starting
// with two; an empty stack makes another object. Safe to use from any thread.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "net/Codec.h"

namespace zembla {

class CodecPool {
  public:
    static constexpr int kCodecs = 4;

    CodecPool();
    ~CodecPool();
    CodecPool(const CodecPool&) = delete;
    CodecPool& operator=(const CodecPool&) = delete;

    static CodecPool& instance();
    static bool isCodec(int number) { return number >= 1 && number <= kCodecs; }
    // A new object of codec `number`, or nullptr outside 1..4.
    static std::unique_ptr<Codec> create(int number);

    // The top idle object, or nullptr for a number outside 1..4.
    Codec* acquire(int number);
    void release(int number, Codec* codec);
    // Acquire, decompress into dst (at most `capacity` bytes), release.
    // Returns the decompressed length, or -1 (no such codec, corrupt input or
    // output longer than `capacity`).
    int decompress(int number, uint8_t* dst, int capacity, const uint8_t* src, int length);
    int compress(int number, uint8_t* dst, int capacity, const uint8_t* src, int length);
    // Idle objects of one codec, for tests.
    size_t idleCount(int number);

  private:
    struct Stack {
        std::mutex lock;
        std::vector<Codec*> idle;
        std::vector<std::unique_ptr<Codec>> owned;  // every object ever made
    };
    Stack stacks_[kCodecs];
};

}  // namespace zembla
