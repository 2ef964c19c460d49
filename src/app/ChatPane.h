// A rich edit pane that the shell and the dispatcher see as a chat pane:
// coloured lines appended, or all cleared.
#pragma once

#include "app/ScreenViews.h"
#include "controls/CRichEdit.h"

namespace zembla {

class ChatPane final : public CRichEdit, public ChatPaneView {
  public:
    void appendChat(std::string_view text, Rgb colour) override { append(text, colour); }
    void clearChat() override { clear(); }
};

}  // namespace zembla
