// ClientChatView: the chat handlers' view in the program — the panes and the
// report log through the dispatch host, names and the word filter through
// the lobby, the whisper sound through the sound service. The room's
// players and their whisper mutes join with the game room.
#pragma once

#include "app/ClientDispatchHost.h"
#include "app/ShellServices.h"
#include "chat/ChatView.h"
#include "lobby/CLobyDlg.h"

namespace zembla {

class ClientChatView final : public ChatView {
  public:
    ClientChatView(ClientDispatchHost& host, CLobyDlg& lobby, SoundService& sound)
        : host_(host), lobby_(lobby), sound_(sound) {}

    void appendLobbyChat(std::string_view line, Rgb colour) override { host_.appendLobbyChat(line, colour); }
    void appendRoomChat(std::string_view line, Rgb colour) override { host_.appendRoomChat(line, colour); }
    void appendReportLog(std::string_view line) override;
    std::string nicknameForId(std::string_view id) override { return lobby_.NicknameForId(id); }
    bool whisperMuted(std::string_view) override { return false; }
    void playWhisperSound() override;
    std::string filterChat(std::string_view text) override { return lobby_.filterChat(text); }

  private:
    ClientDispatchHost& host_;
    CLobyDlg& lobby_;
    SoundService& sound_;
};

}  // namespace zembla
