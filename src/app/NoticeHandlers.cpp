// Server announcements, the news pane and the events.
#include "app/NoticeHandlers.h"

#include <string>

#include "app/LoginHandlers.h"

namespace zembla {

namespace {

constexpr Rgb kNoticeRed{255, 0, 0};
constexpr Rgb kNewsColour{82, 21, 145};
constexpr Rgb kPointGainedColour{234, 234, 234};

// A Windows RGB value: red in the low byte, then green, then blue.
constexpr Rgb rgbOfColorRef(int32_t value) {
    // Cast to unsigned so the shifts see plain bits: 0x00804020 gives red 0x20, green 0x40, blue
    // 0x80.
    const auto v = static_cast<uint32_t>(value);
    return {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>((v >> 8) & 0xFF),
            static_cast<uint8_t>((v >> 16) & 0xFF)};
}

// Kinds of MSG_NOTICE and MSG_EVENT.
constexpr int32_t kNoticeServerLine = 0;
// Kinds 1 and 3 are handled alike, as a message box.
constexpr int32_t kNoticeBox = 1;
constexpr int32_t kNoticePlainLine = 2;
constexpr int32_t kNoticeBoxToo = 3;
constexpr int32_t kNoticeDialog = 10;

// Kinds 2, 3 and 4 all start an event; only kind 3 starts it without the event dialog.
constexpr int16_t kEventLine = 1;
constexpr int16_t kEventStart = 2;
constexpr int16_t kEventStartQuiet = 3;
constexpr int16_t kEventStartShown = 4;
constexpr int16_t kEventOver = 6;

}  // namespace

// Every route accepts any slot. A signal already routed elsewhere makes the result false, but the
// remaining routes are still added.
bool NoticeHandlers::registerRoutes(MessageDispatcher& dispatcher) {
    using H = NoticeHandlers;
    return dispatcher.add({
        routeTo<&H::onNotice>(*this, From::Any),
        routeTo<&H::onWhatsNew>(*this, From::Any),
        routeTo<&H::onEvent>(*this, From::Any),
        routeTo<&H::onEventPoints>(*this, From::Any),
        routeTo<&H::onEventPointGained>(*this, From::Any),
        routeTo<&H::onEventState>(*this, From::Any),
    });
}

// In the lobby the lobby pane, in a room the room pane, elsewhere no pane;
// the report log keeps every server line.
void NoticeHandlers::announceLine(std::string_view line, Rgb colour) {
    // Only the lobby and game-room states write to a pane; in any other state the line goes to the
    // report log alone.
    if (state_.connectionState == ConnectionState::Lobby) {
        panes_.appendLobbyChat(line, colour);
    } else if (state_.connectionState == ConnectionState::GameRoom) {
        panes_.appendRoomChat(line, colour);
    }
    host_.appendReportLog(line);
}

void NoticeHandlers::onNotice(const MsgNotice& m) {
    // The fixed text field is cut at its first NUL, so bytes after it are ignored.
    const std::string_view text = untilNul(m.text.view());
    switch (m.kind) {
        case kNoticeServerLine:
        case kNoticePlainLine: {
            // The server-line kind gets the prefix and the plain kind gets none; both end with a
            // newline, so each notice is its own line.
            std::string line = m.kind == kNoticeServerLine ? "[서버 알림] " : "";
            line += text;
            line += '\n';
            // A zero colourFlag ignores the sent colour and uses red.
            announceLine(line, m.colourFlag != 0 ? rgbOfColorRef(m.colour) : kNoticeRed);
            break;
        }
        case kNoticeBox:
        case kNoticeBoxToo:
            // One notice box at a time: one arriving while another is open is dropped.
            if (noticeBoxOpen_) break;
            noticeBoxOpen_ = true;
            host_.showMessageBox(text);
            // Cleared after the box closes, so the next notice box can show.
            noticeBoxOpen_ = false;
            break;
        case kNoticeDialog:
            host_.showNoticeDialog(text);
            break;
        default:
            break;
    }
}

void NoticeHandlers::onWhatsNew(const MsgWhatsNew& m) {
    const std::string_view text = untilNul(m.text.view());
    // The news pane is replaced, not appended to, on each message.
    panes_.clearNews();
    panes_.appendNews(text, kNewsColour);
    panes_.scrollNewsToTop();
    // An empty text still clears the pane but opens no dialog.
    if (!text.empty()) host_.showWhatsNew(text);
}

void NoticeHandlers::onEvent(const MsgEvent& m) {
    switch (m.kind) {
        case kEventLine: {
            std::string line(untilNul(m.text.view()));
            line += '\n';
            announceLine(line, rgbOfColorRef(m.colour));
            break;
        }
        case kEventStart:
        case kEventStartQuiet:
        case kEventStartShown:
            state_.eventRunning = 1;
            // Records which of the three start kinds began the event.
            state_.eventKind = m.kind;
            if (m.kind != kEventStartQuiet) host_.showEventDialog();
            break;
        case kEventOver:
            // Ending an event also clears the marker set by onEventState.
            state_.eventRunning = 0;
            state_.eventMarker = 0;
            break;
        // Any other kind, including 5, is ignored.
        default:
            break;
    }
}

void NoticeHandlers::onEventPoints(const MsgEventPoints& m) {
    // Only counter A is replaced; B and C keep their values.
    state_.eventCounterA = m.counterA;
}

void NoticeHandlers::onEventPointGained(const MsgEventPointGained& m) {
    state_.eventCounterA = m.counterA;
    state_.eventCounterB = m.counterB;
    state_.eventCounterC = m.counterC;
    // Written to the room pane whatever the connection state, unlike announceLine, and never to
    // the report log.
    panes_.appendRoomChat("1포인트를 획득 하셨습니다.\n", kPointGainedColour);
    panes_.showPointGained();
}

void NoticeHandlers::onEventState(const MsgEventState& m) {
    state_.eventMarker = m.marker;
}

}  // namespace zembla
