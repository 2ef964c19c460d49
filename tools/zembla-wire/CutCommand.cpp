// zembla-wire cut: cuts the byte stream on stdin as the client's socket layer
// does, reading it in chunks, and prints one line per delivered message.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Commands.h"
#include "WireIo.h"
#include "net/MessageReader.h"
#include "net/StreamCutter.h"

namespace zembla::wire {

namespace {

// The upper limit for one read into the cutter's free space.
constexpr int kReadSize = 4096;

// A message that MessageReader rejects is printed with its error word, and true is still returned
// so cutting goes on. The header is copied with memcpy, so the buffer needs no particular
// alignment. The body printed is the reader's length minus the header.
bool printMessage(const StreamCutter::Message& message) {
    MessageReader reader;
    if (!reader.attach(message.data, message.length, message.capacity)) {
        std::printf("signal=%d dropped=%s\n", message.signal, MessageReader::errorWord(reader.error()));
        return true;
    }
    MessageHeader header;
    std::memcpy(&header, message.data, sizeof header);
    std::string body = toHex(message.data + kHeaderSize, static_cast<size_t>(reader.length()) - kHeaderSize);
    std::printf("signal=%d state=%d length=%d body=%s\n", message.signal, header.state, message.length,
                body.c_str());
    return true;
}

}  // namespace

int cutCommand(int, char**) {
    StreamCutter cutter;
    const StreamCutter::Handler handler = printMessage;
    for (;;) {
        // Each read goes straight into the cutter's buffer, at most min(room, 4096) bytes. A room
        // of 0 means the buffer is full with nothing cut, so the stream is reported dead.
        int want = cutter.room() < kReadSize ? cutter.room() : kReadSize;
        if (want == 0) {
            std::printf("dead=full\n");
            return 1;
        }
        ssize_t n = read(0, cutter.space(), static_cast<size_t>(want));
        if (n < 0 && errno == EINTR) continue;
        // End of input or a read error ends the loop with exit 0. Bytes of a message that has not
        // finished are not reported.
        if (n <= 0) break;
        cutter.commit(static_cast<int>(n));
        if (cutter.cut(handler) == StreamCutter::Result::Oversize) {
            std::printf("dead=oversize\n");
            return 1;
        }
    }
    return 0;
}

}  // namespace zembla::wire
