// The moderation dialogs' test host: the dialog host with a sink that keeps
// each message's signal and body, a session in a room, and a finder for a
// dialog's controls.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "../dialogs/DialogHost.h"
#include "app/MessageSend.h"
#include "model/session/SessionState.h"
#include "net/MessageHeader.h"

namespace zembla::test {

struct BodySink final : MessageSink {
    struct Sent {
        int16_t signal;
        std::vector<uint8_t> body;
    };
    std::vector<Sent> sent;
    int connect(const std::string&, int) override { return 1; }
    void send(int, const uint8_t* bytes, int length) override {
        Sent s;
        std::memcpy(&s.signal, bytes + offsetof(MessageHeader, signal), sizeof s.signal);
        s.body.assign(bytes + sizeof(MessageHeader), bytes + length);
        sent.push_back(std::move(s));
    }
    void close(int) override {}
    void drop(int) override {}
    std::string localAddress(int) const override { return {}; }
    int localPort(int) const override { return 0; }
    std::string hostAddress() const override { return {}; }
};

// Little-endian bytes of a value and a NUL-padded text field.
inline void putI32(std::vector<uint8_t>& out, int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}
inline void putField(std::vector<uint8_t>& out, std::string_view ascii, size_t width) {
    for (size_t i = 0; i < width; ++i) out.push_back(i < ascii.size() ? uint8_t(ascii[i]) : 0);
}

template <class W>
W* childOf(Window& dialog, int id) {
    for (Window* w : dialog.children())
        if (w->controlId() == id) return dynamic_cast<W*>(w);
    return nullptr;
}

class ModerationHost : public DialogHost {
  protected:
    SessionState session;
    BodySink sink;
    std::vector<std::string> messages;

    void SetUp() override {
        DialogHost::SetUp();
        session.gameSlot = 1;
        session.localUser.serial = 9;
        session.localUser.userId.set("me01");
        session.localUser.nickname.set("나야");
    }
    void clickChild(Window& dialog, int id) {
        Window* w = childOf<Window>(dialog, id);
        ASSERT_NE(w, nullptr) << id;
        const Rect r = w->screenRect();
        click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // A press on a check box's picture (its label takes no clicks).
    void clickBox(Window& dialog, int id) {
        Window* w = childOf<Window>(dialog, id);
        ASSERT_NE(w, nullptr) << id;
        click(w->screenRect().left + 3, w->screenRect().top + 3);
    }
    std::function<void(std::string_view)> recordMessages() {
        return [this](std::string_view t) { messages.emplace_back(t); };
    }
};

}  // namespace zembla::test
