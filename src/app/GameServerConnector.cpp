/*
 * Opens the game-server connection at the session's address and port and stores the slot. On
 * failure it clears the pending request, then either ends the client (during a channel move) or
 * cancels the log-in.
 */
#include "app/GameServerConnector.h"

namespace zembla {

namespace {
constexpr const char* kGameServerFailedText =
    "메인 서버와 접속이 실패하였습니다.\n다른 서버를 이용하여 주십시오.";
constexpr const char* kChannelMoveFailedText = "채널 이동에 실패하였습니다";
}  // namespace

void GameServerConnector::connect() {
    state_.gameSlot = sink_.connect(state_.serverAddress, state_.serverPort);
    if (state_.gameSlot >= 0) return;
    state_.requestPending = 0;
    // A channel move falls back to MasterOnly and ends the client without asking.
    if (state_.connectionState == ConnectionState::ChannelScreen) {
        state_.connectionState = ConnectionState::MasterOnly;
        state_.channelMovePending = 0;
        host_.showMessageBox(kChannelMoveFailedText);
        host_.setNoConfirmation();
        host_.runClosePath();
        return;
    }
    host_.showMessageBox(kGameServerFailedText);
    host_.cancelConnectionProgress();
}

}  // namespace zembla
