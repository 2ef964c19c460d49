/*
 * Handles the channel screen's server messages: a move to another game server, the answer to a
 * channel entry, the channel list and a user search result. Each handler writes what it learns
 * into the shared SessionState and drives the screen through ChannelView or the DispatchHost.
 * onChannelMove starts the new connection before it closes the old slot. onChannelEnterResult
 * either shows one refusal box or enters the lobby. CP949 fields become UTF-8 before they go into
 * a text.
 */
#include "channel/ChannelHandlers.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "protocol/Cp949.h"

namespace zembla {

namespace {

// Results below -99 make onChannelEnterResult return before it touches any state; results from -99
// to -1 are refusals.
constexpr int32_t kIgnoredResultBelow = -99;

// Results -5 to -1 each have their own refusal text; every other code, such as -7 or -99, gets the
// general text.
const char* channelRefusalText(int32_t result) {
    switch (result) {
        case -5:
            return "점검중인 채널이므로 입장할 수 없습니다.";
        case -4:
            return "입장 가능한 등급이 아닙니다";
        case -3:
            return "요청한 채널 번호가 올바르지 않습니다.";
        case -2:
            return "잘못된 사용자 정보로 인하여 채널에 입장할 수 없습니다.";
        case -1:
            return "요청한 채널은 최대 수용인원을 초과하였습니다.";
        default:
            return "채널에 입장할 수 없습니다.";
    }
}

// A CP949 text as UTF-8, in a buffer the caller owns.
struct Utf8Buffer {
    // Sized for 64 CP949 bytes converted to UTF-8, plus a terminator; from() reads at most 64
    // bytes of its input.
    char text[Cp949::utf8Bound(64) + 1];
    std::string_view from(std::string_view cp949) {
        const size_t n = Cp949::toUtf8(reinterpret_cast<const uint8_t*>(cp949.data()),
                                       std::min(cp949.size(), size_t{64}), text, sizeof text - 1);
        // The terminator lets data() be passed to %s in snprintf, while the returned view still
        // leaves it out.
        text[n] = '\0';
        return {text, n};
    }
};

}  // namespace

// onChannelMove is taken only from the game connection and the other three from any source;
// whatever add returns is passed up.
bool ChannelHandlers::registerRoutes(MessageDispatcher& dispatcher) {
    using H = ChannelHandlers;
    return dispatcher.add({
        routeTo<&H::onChannelMove>(*this, From::Game),
        routeTo<&H::onChannelEnterResult>(*this, From::Any),
        routeTo<&H::onChannelList>(*this, From::Any),
        routeTo<&H::onFindUserResult>(*this, From::Any),
    });
}

void ChannelHandlers::onChannelMove(const MsgChannelMove& m) {
    // A move is acted on only on the channel screen; anywhere else the state is left as it was.
    if (state_.connectionState != ConnectionState::ChannelScreen) return;
    state_.channelMovePending = 1;
    state_.requestPending = 1;
    state_.serverAddress = std::string(m.host.view());
    state_.serverPort = m.port;
    state_.channelTicket = m.ticket;
    state_.localUser.serial = m.ticket.serial;
    // The slot is saved before connect(), so the slot that gets closed is the one in use before
    // the new connection starts, whatever connect() does to gameSlot.
    const int oldSlot = state_.gameSlot;
    connector_.connect();
    sink_.close(oldSlot);
}

void ChannelHandlers::onChannelEnterResult(const MsgChannelEnterResult& m) {
    // For example, -100 returns here, leaving requestPending set and the connecting window open.
    if (m.result < kIgnoredResultBelow) return;
    state_.requestPending = 0;
    view_.closeConnectingWindow();
    // Any result from -99 to -1 closes the window and shows a refusal, and no channel is stored.
    if (m.result < 0) {
        showChannelRefusal(m.result);
        return;
    }
    state_.channelGroupId = m.group;
    state_.channelNumber = m.channel;
    state_.channelName = std::string(m.channelName.view());
    // The channel's group, number and name are stored first, so they are already set when the
    // lobby is entered.
    host_.enterLobbyAfterLogin();
}

// One refusal box at a time: one arriving while another is open is dropped.
void ChannelHandlers::showChannelRefusal(int32_t result) {
    // A refusal that arrives while showMessageBox is still running returns here, so only one box
    // is shown.
    if (refusalBoxOpen_) return;
    refusalBoxOpen_ = true;
    host_.showMessageBox(channelRefusalText(result));
    refusalBoxOpen_ = false;
}

void ChannelHandlers::onChannelList(const MsgChannelList& m) {
    state_.requestPending = 0;
    view_.enableRefresh();
    view_.clearChannelList();
    // Room for a 24-byte group name in UTF-8, plus the dash and the channel number.
    char label[Cp949::utf8Bound(24) + 16];
    for (int32_t i = 0; i < m.channels.size(); ++i) {
        const ChannelEntry entry = m.channels.at(i);
        // A channel whose group is not in the message keeps an empty label.
        label[0] = '\0';
        for (int32_t g = 0; g < m.groups.size(); ++g) {
            const ChannelGroup group = m.groups.at(g);
            if (group.groupId != entry.groupId) continue;
            // The first matching group is used; for example, group "A" with channel 3 gives "A-3",
            // and snprintf cuts the label at the buffer size.
            std::snprintf(label, sizeof label, "%s-%d", group.name.text().c_str(), entry.channel);
            break;
        }
        view_.addChannel(entry, label);
    }
    // Called once, after every channel has been added.
    view_.finishChannelList();
    view_.closeDownloadingWindow();
}

void ChannelHandlers::onFindUserResult(const MsgFindUserResult& m) {
    view_.enableUserSearch();
    const UserLocation& where = m.location;
    // An empty user id means the user was not found.
    if (where.userId.empty()) {
        view_.showFindUserResult("현재 서버에 접속하지 않았거나 존재하지 않는 사용자입니다.");
        return;
    }
    Utf8Buffer nick;
    // The nickname goes through the session's display name before it becomes UTF-8.
    const std::string_view n = nick.from(state_.displayName(where.nickname.view()));
    const std::string c = std::string(where.channelName.text().view());
    char text[512];
    // Place 0, or a negative channel state, takes the first text; places 1, 2 and 3 each have
    // their own text, with 3 adding the room number; any other place names only the channel.
    if (where.place == 0 || where.channelState < 0) {
        std::snprintf(text, sizeof text, "[%s]님은 서버에 접속하였으며 채널 선택중입니다.", n.data());
    } else if (where.place == 1) {
        std::snprintf(text, sizeof text, "[%s]님은 [%s]의 대기실에 있습니다.", n.data(), c.c_str());
    } else if (where.place == 2) {
        std::snprintf(text, sizeof text, "[%s]님은 [%s]의 상점에 있습니다.", n.data(), c.c_str());
    } else if (where.place == 3) {
        std::snprintf(text, sizeof text, "[%s]님은 [%s]의 [%d번방]에 있습니다.", n.data(), c.c_str(),
                      where.room);
    } else {
        std::snprintf(text, sizeof text, "[%s]님은 [%s]에 있습니다.", n.data(), c.c_str());
    }
    // Every form is cut by snprintf at 512 bytes.
    view_.showFindUserResult(text);
}

}  // namespace zembla
