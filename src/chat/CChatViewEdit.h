// CChatViewEdit: the lobby's chat pane. Lines are appended in their colour;
// while the user reads back (the pane scrolled up from its end) new lines
// neither move the view nor trim it, so it grows past 90 lines; otherwise
// the oldest lines go until 90 remain and the view follows the end.
// The shell and the dispatcher reach it as a ChatPaneView.
#pragma once

#include "app/ScreenViews.h"
#include "controls/CRichEdit.h"

namespace zembla {

class CChatViewEdit final : public CRichEdit, public ChatPaneView {
  public:
    static constexpr size_t kKeptLines = 90;
    // Below this many lines the pane always follows.
    static constexpr size_t kFollowBelow = 15;
    static constexpr Rgb kBackground{0xED, 0xF3, 0xF4};

    CChatViewEdit();
    ~CChatViewEdit() override;

    // Appends text (it carries its own "\n"). With keepPosition the pane
    // trims and follows even when scrolled up.
    void addChatLine(std::string_view text, Rgb colour, bool keepPosition);

    // Where the skinned scroll bar of the pane goes (parent coordinates):
    // 4 pixels right of the pane, from 7 above its top to 4 below its bottom.
    static Rect scrollBarRect(const Rect& pane, int barWidth);

    void appendChat(std::string_view text, Rgb colour) override { addChatLine(text, colour, false); }
    void clearChat() override { clear(); }
};

}  // namespace zembla
