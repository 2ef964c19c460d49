// The builder, the in-place reader and the pools of message blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "net/CMsgBuffer.h"
#include "net/MessageReader.h"
#include "net/MessageWriter.h"
#include "net/Scrambler.h"

using namespace zembla;

namespace {

MessageHeader headerOf(const uint8_t* bytes) {
    MessageHeader header;
    // Copied out rather than cast, so the bytes need no alignment.
    std::memcpy(&header, bytes, sizeof header);
    return header;
}

}  // namespace

TEST(CMsgBuffer, HandsOutTwentyEntriesThenNone) {
    CMsgBuffer pool;
    std::vector<CMsgBuffer::Entry*> taken;
    for (int i = 0; i < CMsgBuffer::kEntries; ++i) {
        CMsgBuffer::Entry* entry = pool.get();
        ASSERT_NE(entry, nullptr);
        taken.push_back(entry);
    }
    // With every entry taken, get returns nullptr rather than growing the pool.
    EXPECT_EQ(pool.get(), nullptr);
    pool.release(taken[7]);
    // A released entry is the next one handed out.
    EXPECT_EQ(pool.get(), taken[7]);
}

TEST(CMsgBuffer, EnsureGrowsByDoublingAndKeepsContent) {
    CMsgBuffer pool;
    CMsgBuffer::Entry* entry = pool.get();
    uint8_t* block = pool.ensure(entry, 10);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(entry->capacity, CMsgBuffer::kMinBlock);
    // Byte 15999 is inside the block, so kMinBlock is at least 16000.
    block[15999] = 0xAB;
    // A request of 20000 leaves capacity 40000, and the byte written before the growth is still
    // there.
    block = pool.ensure(entry, 20000);
    EXPECT_EQ(entry->capacity, 40000u);
    EXPECT_EQ(block[15999], 0xAB);
    pool.release(entry);
    // The block stays with the entry for the next user.
    EXPECT_EQ(entry->capacity, 40000u);
}

TEST(MessageWriter, BuildsPlainHeaderAndCountsBody) {
    MessageWriter writer;
    ASSERT_TRUE(writer.start(1234));
    // start alone makes a 16-byte header with no body.
    EXPECT_EQ(writer.length(), 16);
    const uint8_t a[] = {1, 2, 3};
    const uint8_t b[] = {9, 8};
    uint8_t* at = writer.append(a, 3);
    ASSERT_NE(at, nullptr);
    // append returns where its bytes landed, here right after the header.
    EXPECT_EQ(at, writer.data() + 16);
    writer.append(b, 2);
    // Zero length and a null source are both refused and add nothing, so the length stays 16 + 3 +
    // 2 = 21.
    EXPECT_EQ(writer.append(b, 0), nullptr);
    EXPECT_EQ(writer.append(nullptr, 4), nullptr);
    EXPECT_EQ(writer.length(), 21);
    MessageHeader header = headerOf(writer.data());
    EXPECT_EQ(header.tag[0], 'Q');
    EXPECT_EQ(header.tag[1], 'X');
    EXPECT_EQ(header.signal, 1234);
    EXPECT_EQ(header.bodyLength, 5);
    // A built message is left plain and uncompressed; scrambling is a separate step.
    EXPECT_EQ(header.state, kStatePlain);
    EXPECT_EQ(header.compression, 0);
    EXPECT_EQ(0, std::memcmp(writer.data() + 16, "\x01\x02\x03\x09\x08", 5));
    writer.release();
    EXPECT_EQ(writer.length(), 0);
    // After release, appends are refused until start is called again.
    EXPECT_EQ(writer.append(a, 3), nullptr);
}

TEST(MessageWriter, StartFailsWhenTheBuildPoolIsExhausted) {
    // The writers are separate objects but draw from one shared pool of kEntries entries, so
    // filling it makes an unrelated writer's start fail.
    std::vector<MessageWriter> writers(CMsgBuffer::kEntries);
    for (MessageWriter& writer : writers) {
        ASSERT_TRUE(writer.start(1));
    }
    MessageWriter extra;
    EXPECT_FALSE(extra.start(1));
    EXPECT_EQ(extra.length(), 0);
    writers[3].release();
    EXPECT_TRUE(extra.start(1));
}

TEST(MessageReader, TakeStopsAtTheEndOfTheMessage) {
    MessageWriter writer;
    ASSERT_TRUE(writer.start(7));
    const uint8_t body[] = {10, 20, 30, 40, 50};
    writer.append(body, 5);
    // The reader works on its own copy of the bytes, not on the writer's block.
    std::vector<uint8_t> copy(writer.data(), writer.data() + writer.length());

    MessageReader reader;
    ASSERT_TRUE(reader.attach(copy.data(), static_cast<int>(copy.size()), static_cast<int>(copy.size())));
    EXPECT_EQ(reader.signal(), 7);
    EXPECT_EQ(reader.take(0), nullptr);
    EXPECT_EQ(reader.take(-3), nullptr);
    // take hands back a pointer into the attached bytes and moves past them; zero and negative
    // counts give nullptr.
    const uint8_t* first = reader.take(2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, copy.data() + 16);  // in place
    EXPECT_EQ(reader.take(4), nullptr);  // only 3 remain: refused, position kept
    EXPECT_EQ(reader.remaining(), 3);
    const uint8_t* rest = reader.take(3);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest[2], 50);
    EXPECT_EQ(reader.remaining(), 0);
    EXPECT_EQ(reader.take(1), nullptr);
}

TEST(MessageReader, RefusesShortOrInconsistentMessages) {
    uint8_t bytes[32] = {'Q', 'X'};
    MessageReader reader;
    // 15 bytes cannot hold the 16-byte header, 20 against 19 is refused, and a null buffer is
    // refused.
    EXPECT_FALSE(reader.attach(bytes, 15, 32));
    EXPECT_FALSE(reader.attach(bytes, 20, 19));
    EXPECT_FALSE(reader.attach(nullptr, 16, 16));
    // A failed attach leaves nothing to read.
    EXPECT_EQ(reader.take(1), nullptr);

    // A scrambled header whose body length points past the message.
    MessageHeader header{};
    header.tag[0] = 'Q';
    header.tag[1] = 'X';
    header.state = kStateScrambled;
    // With 32 bytes there is room for 16 body bytes: -1 is negative, 17 is one too many, and the
    // two extremes must not wrap into range.
    for (int32_t bodyLength : {-1, 17, 0x7FFFFFFF, static_cast<int32_t>(0x80000000)}) {
        header.bodyLength = bodyLength;
        std::memcpy(bytes, &header, sizeof header);
        EXPECT_FALSE(reader.attach(bytes, 32, 32)) << bodyLength;
        EXPECT_EQ(reader.error(), MessageReader::Error::Length);
    }
}

TEST(MessageReader, ReadsScrambledMessageAfterVerifying) {
    MessageWriter writer;
    ASSERT_TRUE(writer.start(-20001));
    const char text[] = "hello, world";
    writer.append(text, sizeof text);
    std::vector<uint8_t> wire(writer.data(), writer.data() + writer.length());
    uint16_t key = 0x1234;
    // The key index is set before scrambling, so the scrambler uses this key.
    std::memcpy(wire.data() + offsetof(MessageHeader, keyIndex), &key, 2);
    ASSERT_TRUE(Scrambler::scramble(wire.data(), wire.size()));
    EXPECT_NE(0, std::memcmp(wire.data() + 16, text, sizeof text));

    MessageReader reader;
    ASSERT_TRUE(reader.attach(wire.data(), static_cast<int>(wire.size()), static_cast<int>(wire.size())));
    EXPECT_EQ(reader.signal(), -20001);
    // attach unscrambles in place and marks the caller's bytes plain.
    EXPECT_EQ(headerOf(wire.data()).state, kStatePlain);
    const uint8_t* body = reader.take(sizeof text);
    ASSERT_NE(body, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(body), text);
}
