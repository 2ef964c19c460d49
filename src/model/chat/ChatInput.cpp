/*
 * Turns one Enter into an outcome: it prepares the line, keeps it for recall, asks the flood
 * guard, then treats the line as said text or a whisper. An empty prepared line or a whisper that
 * does not parse gives Nothing.
 */
#include "model/chat/ChatInput.h"

#include "model/chat/ChatLine.h"
#include "model/chat/WhisperCommand.h"

namespace zembla {

ChatOutcome ChatInput::submit(std::string_view typed) {
    ChatOutcome out;
    out.line = ChatLine::prepare(typed);
    if (out.line.empty()) return out;
    // The line is kept for recall before the guard runs, so even a blocked line can be recalled.
    recall_.sent(out.line);
    if (!guard_.allow(out.line)) {
        out.kind = ChatOutcome::Kind::Blocked;
        return out;
    }
    if (!WhisperCommand::isWhisper(out.line)) {
        out.kind = ChatOutcome::Kind::Say;
        return out;
    }
    std::optional<Whisper> w = WhisperCommand::parse(out.line);
    if (!w) return out;  // dropped without a notice
    out.kind = ChatOutcome::Kind::Whisper;
    out.nickname.assign(w->nickname);
    out.message.assign(w->message);
    return out;
}

}  // namespace zembla
