/*
 * Builds the strings in which chat lines are shown and kept for reports. Every form ends in "\n"
 * and is joined from its parts in a single reserved string.
 */
#include "chat/ChatForms.h"

#include "protocol/Cp949.h"

namespace zembla {

namespace {

// Adds up the part sizes first so the string is reserved once; for example, "ab", "> ", "c" and
// "\n" reserve 6 bytes.
std::string joined(std::initializer_list<std::string_view> parts) {
    size_t n = 0;
    for (std::string_view p : parts) n += p.size();
    std::string out;
    out.reserve(n);
    for (std::string_view p : parts) out += p;
    return out;
}

}  // namespace

// Each of the four control bytes is replaced by one blank, so the length never changes and every
// other byte stays as it is.
std::string ChatForms::blanked(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '\b' || c == '\t' || c == '\n' || c == '\r') c = ' ';
    return out;
}

std::string ChatForms::said(std::string_view nickname, std::string_view text) {
    return joined({nickname, "> ", text, "\n"});
}

std::string ChatForms::whisperReceived(std::string_view nickname, std::string_view text) {
    return joined({"[귓말:", nickname, "] ", text, "\n"});
}

std::string ChatForms::whisperSent(std::string_view displayed) {
    return joined({"(귓말) ", displayed, "\n"});
}

std::string ChatForms::reportLobbyChat(std::string_view id, std::string_view nickname,
                                       std::string_view text) {
    // For example, id "a", nickname "b" and text "hi" give "ID : a(b)> hi\n".
    return joined({"ID : ", id, "(", nickname, ")> ", text, "\n"});
}

std::string ChatForms::reportRoomChat(std::string_view id, std::string_view nickname, std::string_view text) {
    // The same parts give "## ID: a(b)> hi\n"; the different marker tells room lines from lobby
    // lines.
    return joined({"## ID: ", id, "(", nickname, ")> ", text, "\n"});
}

std::string ChatForms::reportWhisperReceived(std::string_view id, std::string_view nickname,
                                             std::string_view text) {
    return joined({"귓말: ID : ", id, "(", nickname, ")> ", text, "\n"});
}

std::string ChatForms::reportWhisperSent(std::string_view id, std::string_view nickname,
                                         std::string_view displayed) {
    // Uses the displayed, filtered text, the same text that was shown in the sender's own pane.
    return joined({"(귓말) : ", id, "(", nickname, ")> ", displayed, "\n"});
}

std::string ChatForms::utf8Of(std::string_view cp949) {
    return Cp949::toUtf8String(cp949);
}

}  // namespace zembla
