/*
 * Keeps one stack of reusable codec objects per codec number. acquire pops an idle object or makes
 * a new one, and release pushes it back, so the most recently released object is handed out first.
 * The owned vectors keep every object alive for the pool's lifetime, while idle holds plain
 * pointers into them.
 */
#include "net/CodecPool.h"

#include "net/LzoCodec.h"
#include "net/LzwCodec.h"
#include "net/QlzoCodec.h"
#include "net/ZipCodec.h"

namespace zembla {

namespace {
constexpr int kInitialObjects = 2;
constexpr size_t kReservedSlots = 8;
}  // namespace

CodecPool::CodecPool() {
    for (int number = 1; number <= kCodecs; ++number) {
        Stack& stack = stacks_[number - 1];
        stack.idle.reserve(kReservedSlots);
        stack.owned.reserve(kReservedSlots);
        for (int i = 0; i < kInitialObjects; ++i) {
            stack.owned.push_back(create(number));
            stack.idle.push_back(stack.owned.back().get());
        }
    }
}

CodecPool::~CodecPool() = default;

// Built on first use; C++ runs that first construction once, even across threads.
CodecPool& CodecPool::instance() {
    static CodecPool pool;
    return pool;
}

std::unique_ptr<Codec> CodecPool::create(int number) {
    switch (number) {
        case 1:
            return std::make_unique<LzwCodec>();
        case 2:
            return std::make_unique<LzoCodec>();
        case 3:
            return std::make_unique<QlzoCodec>();
        case 4:
            return std::make_unique<ZipCodec>();
        default:
            return nullptr;
    }
}

Codec* CodecPool::acquire(int number) {
    if (!isCodec(number)) {
        return nullptr;
    }
    Stack& stack = stacks_[number - 1];
    std::lock_guard<std::mutex> guard(stack.lock);
    if (stack.idle.empty()) {
        // A new object goes into owned only and reaches idle when released, so the stack grows to
        // the largest number of objects in use at once.
        stack.owned.push_back(create(number));
        return stack.owned.back().get();
    }
    Codec* codec = stack.idle.back();
    stack.idle.pop_back();
    return codec;
}

void CodecPool::release(int number, Codec* codec) {
    if (!isCodec(number) || codec == nullptr) {
        return;
    }
    Stack& stack = stacks_[number - 1];
    std::lock_guard<std::mutex> guard(stack.lock);
    stack.idle.push_back(codec);
}

int CodecPool::decompress(int number, uint8_t* dst, int capacity, const uint8_t* src, int length) {
    Codec* codec = acquire(number);
    if (codec == nullptr) {
        return -1;
    }
    // The pool takes dst first but Codec takes src first; the arguments are reordered here.
    int result = codec->decompress(src, length, dst, capacity);
    // The object goes back whatever the result, so a failed decode does not shrink the pool.
    release(number, codec);
    return result;
}

int CodecPool::compress(int number, uint8_t* dst, int capacity, const uint8_t* src, int length) {
    Codec* codec = acquire(number);
    if (codec == nullptr) {
        return -1;
    }
    int result = codec->compress(src, length, dst, capacity);
    release(number, codec);
    return result;
}

size_t CodecPool::idleCount(int number) {
    if (!isCodec(number)) {
        return 0;
    }
    Stack& stack = stacks_[number - 1];
    std::lock_guard<std::mutex> guard(stack.lock);
    return stack.idle.size();
}

}  // namespace zembla
