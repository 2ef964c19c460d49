// zembla-wire decode: cuts the byte stream on stdin as the client's socket
// layer does and prints each message as one JSON object per line: its name
// and fields as the catalogue reads them, or why it is dropped. Cookies are
// printed only by their length.
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "WireIo.h"
#include "net/MessageReader.h"
#include "net/StreamCutter.h"
#include "protocol/MessageCatalogue.h"

namespace zembla::wire {

namespace {

bool decodeMessage(const StreamCutter::Message& message) {
    std::string line;
    MessageReader reader;
    if (!reader.attach(message.data, message.length, message.capacity)) {
        line = "{\"signal\":" + std::to_string(message.signal) + ",\"drop\":\"" +
               MessageReader::errorWord(reader.error()) + "\"}";
    } else {
        describeMessage(reader.signal(), message.data + kHeaderSize,
                        reader.length() - static_cast<int>(kHeaderSize), line);
    }
    std::printf("%s\n", line.c_str());
    return true;
}

}  // namespace

int decodeCommand(int, char**) {
    const std::vector<uint8_t> stream = readAll(0);
    StreamCutter cutter;
    const StreamCutter::Handler handler = decodeMessage;
    size_t fed = 0;
    do {
        fed += static_cast<size_t>(cutter.append(stream.data() + fed, static_cast<int>(stream.size() - fed)));
        if (cutter.cut(handler) == StreamCutter::Result::Oversize) {
            std::printf("{\"dead\":\"oversize\"}\n");
            return 1;
        }
        if (fed < stream.size() && cutter.full()) {
            std::printf("{\"dead\":\"full\"}\n");
            return 1;
        }
    } while (fed < stream.size());
    return 0;
}

}  // namespace zembla::wire
