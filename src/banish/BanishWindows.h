// BanishWindows: the banish vote's dialogs in the program — the proposal the
// room's banish button opens and the vote the handler shows — centred on the
// main window.
#pragma once

#include "app/MessageSend.h"
#include "banish/BanishVote.h"
#include "chat/ChatView.h"
#include "gfx/Geometry.h"
#include "model/room/GameRoom.h"

namespace zembla {

class Font;
class SessionState;
class Window;

class BanishWindows final : public BanishVote, public BanishVoteView {
  public:
    BanishWindows(Window& owner, Font& font, SessionState& session, MessageSink& sink, const GameRoom& room,
                  ChatView& chat)
        : owner_(owner), font_(font), session_(session), sink_(sink), room_(room), chat_(chat) {}

    void openBanishVote() override;
    void showVote(std::string_view nickname, std::string_view reason) override;

  private:
    Rect over() const;

    Window& owner_;
    Font& font_;
    SessionState& session_;
    MessageSink& sink_;
    const GameRoom& room_;
    ChatView& chat_;
};

}  // namespace zembla
