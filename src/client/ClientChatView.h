// ClientChatView: the chat handlers' view in the program — the panes and the
// report log through the dispatch host, names and the word filter through
// the lobby, the whisper sound through the sound service, and the whisper
// mutes the options set on the room's seats.
#pragma once

#include "app/ClientDispatchHost.h"
#include "app/ShellServices.h"
#include "chat/ChatView.h"
#include "lobby/CLobyDlg.h"
#include "model/room/GameRoom.h"

namespace zembla {

class ClientChatView final : public ChatView {
  public:
    ClientChatView(ClientDispatchHost& host, CLobyDlg& lobby, SoundService& sound, const GameRoom& room)
        : host_(host), lobby_(lobby), sound_(sound), room_(room) {}

    void appendLobbyChat(std::string_view line, Rgb colour) override { host_.appendLobbyChat(line, colour); }
    void appendRoomChat(std::string_view line, Rgb colour) override { host_.appendRoomChat(line, colour); }
    void appendReportLog(std::string_view line) override;
    std::string nicknameForId(std::string_view id) override { return lobby_.NicknameForId(id); }
    bool whisperMuted(std::string_view id) override;
    void playWhisperSound() override;
    std::string filterChat(std::string_view text) override { return lobby_.filterChat(text); }

  private:
    ClientDispatchHost& host_;
    CLobyDlg& lobby_;
    SoundService& sound_;
    const GameRoom& room_;
};

}  // namespace zembla
