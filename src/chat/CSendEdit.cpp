/*
 * Handles the chat input line's keys on top of ChatSend: Enter sends the line, and Up and Down
 * show recalled lines. The box takes at most ChatLine::kMaxBytes bytes.
 */
#include "chat/CSendEdit.h"

#include "model/chat/ChatLine.h"

namespace zembla {

CSendEdit::CSendEdit(CNoChat& noChat, SessionState& session, MessageSink& sink, ChatPaneView& pane,
                     ChatSendLinks& links, ChatSend::Mode mode)
    : send_(noChat, session, sink, pane, links, mode) {
    setMaxBytes(ChatLine::kMaxBytes);
}

CSendEdit::~CSendEdit() {
    destroy();
}

bool CSendEdit::onKeyDown(const KeyEvent& e) {
    // While a composition is open or the box is read-only, every key goes to the edit box, so an
    // Enter that only ends a composition sends nothing.
    if (!composition().empty() || readOnly()) return CEditBox::onKeyDown(e);
    switch (e.key) {
        case kKeyReturn: {
            // The text is copied and the box is emptied before enter() runs, so the box is empty
            // whatever enter() prints or sends.
            const std::string typed = text();
            setText("");
            send_.enter(typed);
            return true;
        }
        case kKeyUp:
            setText(send_.up());
            return true;
        case kKeyDown:
            setText(send_.down());
            return true;
        default:
            return CEditBox::onKeyDown(e);
    }
}

}  // namespace zembla
