// The operator's commands, one a line on standard input.
#include <charconv>
#include <string>

#include "core/ServerCore.h"

namespace zembla {

namespace {

// The answer to help; each usage line has a matching branch in command below.
constexpr const char* kCommandHelp =
    "commands:\n"
    "  notice TEXT          MSG_NOTICE kind 10 (the notice dialog; its first line is the title) to everyone\n"
    "  notice KIND TEXT     MSG_NOTICE of that kind to everyone (0 chat line with the server tag, 2 plain\n"
    "                       chat line, 1 or 3 message box, 10 notice dialog)\n"
    "  event KIND [TEXT]    MSG_EVENT to everyone (1 chat line, 2-4 event running, 2 and 4 with the\n"
    "                       event dialog, 6 event over)\n"
    "  whatsnew TEXT        MSG_WHATS_NEW to everyone\n"
    "                       (in the texts of notice, event and whatsnew, \\n is a line break)\n"
    "  forcequit ID|*       MSG_FORCE_QUIT to one user or everyone\n"
    "  points ID N          set a user's points (he and his channel are told)\n"
    "  character ID N       set a user's character 0..72 (he is told)\n"
    "  money ID N           set a user's game money (0 or more)\n"
    "  kick ID              take a user out of his room; he may not join it again\n"
    "  status               online users and the members of every channel\n"
    "  clock MS             with --manual-clock: move the server's clock on by MS (0 to 3600000)\n"
    "  quit                 stop the server";

// The first word of `rest`, removed from it.
std::string_view word(std::string_view& rest) {
    // Leading spaces are skipped, and a rest made only of spaces yields an empty word and an empty
    // rest.
    size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    size_t end = rest.find(' ');
    std::string_view w = rest.substr(0, end);
    // Only the one space after the word is consumed, and the next call skips any others. For
    // example, "  points bob 5" gives "points" and leaves "bob 5".
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return w;
}

// The operator's text with each backslash and n made a line break.
std::string withLineBreaks(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a backslash followed by n is replaced; a lone trailing backslash or any other pair
        // stays as typed. For example, a\nb becomes a, a line break, and b.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool integer(std::string_view text, int& out) {
    // Succeeds only when the whole text is a decimal int in range, so "12x", "", "+3" and an
    // overflowing number all fail.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string ServerCore::command(std::string_view line) {
    // A trailing carriage return from a CRLF line is dropped, so the last word still compares and
    // parses.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view rest = line;
    std::string_view verb = word(rest);
    int number = 0;
    // A blank line returns an empty answer, and readStdin prints nothing for it.
    if (verb.empty()) return {};
    if (verb == "help") return kCommandHelp;
    if (verb == "status") return game_->status();
    if (verb == "quit") {
        quit_ = true;
        return "ok quit";
    }
    if (verb == "notice") {
        // A first word that is a number is the kind; otherwise the notice dialog.
        std::string_view text = rest;
        // word advances only the copy text, so when the first word is not a number, text is reset
        // to the whole rest with kind 10. For example, "notice 2 hi" sends kind 2 "hi", and
        // "notice hi there" sends kind 10 "hi there".
        if (!integer(word(text), number)) {
            number = 10;
            text = rest;
        }
        // A notice without text falls through to the final error.
        if (!text.empty()) return "ok notice " + std::to_string(game_->notice(number, withLineBreaks(text)));
    }
    // The kind must parse but the text may be empty; the number after "ok event" is whatever
    // game_->event returns.
    if (verb == "event" && integer(word(rest), number))
        return "ok event " + std::to_string(game_->event(static_cast<int16_t>(number), withLineBreaks(rest)));
    if (verb == "whatsnew") return "ok whatsnew " + std::to_string(game_->whatsNew(withLineBreaks(rest)));
    if (verb == "forcequit") {
        std::string_view who = word(rest);
        if (!who.empty()) return "ok forcequit " + std::to_string(game_->forceQuit(who));
    }
    if (verb == "kick") {
        std::string_view who = word(rest);
        if (!who.empty()) return game_->kick(who) ? "ok kick" : "error no such user in a room";
    }
    // A missing number or one outside 0 to 3600000 falls through to the final error; moveClock
    // itself refuses when the clock is not manual.
    if (verb == "clock" && integer(word(rest), number) && number >= 0 && number <= 3600000)
        return moveClock(number);
    if (verb == "points") {
        std::string_view who = word(rest);
        if (integer(word(rest), number))
            return game_->setPoints(who, number) ? "ok points" : "error no such user";
    }
    if (verb == "money") {
        std::string_view who = word(rest);
        // money rejects negative amounts here, before the store is called.
        if (integer(word(rest), number) && number >= 0)
            return store_.setMoney(std::string(who), number) ? "ok money" : "error no such user";
    }
    if (verb == "character") {
        std::string_view who = word(rest);
        if (integer(word(rest), number))
            return game_->setCharacter(who, number) ? "ok character" : "error no such user or character";
    }
    // An unknown verb ends here, and so does every branch whose arguments are missing or
    // malformed.
    return "error unknown or incomplete command (help lists them)";
}

}  // namespace zembla
