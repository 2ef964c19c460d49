// CSendEdit: the chat input line of the lobby and the game room. Enter sends
// the line (ChatSend: at most 127 bytes, the flood guard, the whisper
// command) and empties the box; Up and Down bring back the last nine lines.
// Korean is typed through the input method like in any edit box; an Enter
// that only ends a composition sends nothing, so the last syllable is never
// lost.
#pragma once

#include "chat/ChatSend.h"
#include "controls/CEditBox.h"

namespace zembla {

class CSendEdit final : public CEditBox {
  public:
    CSendEdit(CNoChat& noChat, SessionState& session, MessageSink& sink, ChatPaneView& pane,
              ChatSendLinks& links, ChatSend::Mode mode);
    ~CSendEdit() override;

    bool onKeyDown(const KeyEvent& e) override;
    ChatSend& sender() { return send_; }

  private:
    ChatSend send_;
};

}  // namespace zembla
