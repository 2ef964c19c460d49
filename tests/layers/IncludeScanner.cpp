/*
 * Scans the text once, character by character, with a small state machine that tracks whether the
 * position is in code, a comment, or a string, character or raw-string literal. A '#' counts only
 * as the first non-blank of a line in code. readDirective then parses the include name from there
 * without moving the scan, so the rest of that line still passes through the state machine. Every
 * newline is counted, including those inside comments and literals, so reported lines match the
 * file.
 */
#include "layers/IncludeScanner.h"

#include <cctype>
#include <optional>

namespace zembla::layers {

namespace {

// The cast to unsigned char avoids undefined behaviour when isalnum gets a negative char.
bool isIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Reads the directive starting at pos (the first non-blank of a line) when
// it is an #include; pos must point at '#'.
std::optional<IncludeLine> readDirective(std::string_view text, size_t pos, int line) {
    // Only spaces and tabs are skipped between '#', "include" and the name.
    auto skipBlanks = [&] {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    };
    ++pos;
    skipBlanks();
    // substr stops at the end of the text, so a short tail just fails the comparison.
    if (text.substr(pos, 7) != "include") return std::nullopt;
    pos += 7;
    skipBlanks();
    if (pos >= text.size() || (text[pos] != '"' && text[pos] != '<')) return std::nullopt;
    char close = text[pos] == '"' ? '"' : '>';
    // Stopping at a newline as well rejects an unterminated name: for `#include "a.h` followed by
    // a newline, end lands on '\n' and nothing is returned.
    size_t end = text.find_first_of(std::string{close, '\n'}, pos + 1);
    if (end == std::string_view::npos || text[end] != close) return std::nullopt;
    return IncludeLine{line, close == '>', std::string(text.substr(pos + 1, end - pos - 1))};
}

// A quote inside a number is a digit separator (1'000), not a character.
bool inNumber(std::string_view text, size_t quote) {
    // Walks back over identifier characters; the run counts as a number when it starts with a
    // digit. "1'000" starts at '1' and gives true, while u8'x' starts at 'u' and gives false.
    size_t start = quote;
    while (start > 0 && isIdentifierChar(text[start - 1])) --start;
    return start < quote && std::isdigit(static_cast<unsigned char>(text[start]));
}

}  // namespace

std::vector<IncludeLine> scanIncludes(std::string_view text) {
    enum class State { Code, LineComment, BlockComment, String, Char, RawString };
    std::vector<IncludeLine> found;
    State state = State::Code;
    std::string rawEnd;  // )delimiter" that closes the raw string
    int line = 1;
    bool lineStart = true;  // only blanks so far on this line, in code
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = state == State::Code || state == State::LineComment;
            if (state == State::LineComment) state = State::Code;
            ++i;
            continue;
        }
        switch (state) {
            case State::Code:
                // The '#' is consumed by the increment at the bottom, and the quoted name of an
                // include is then read as a string literal that closes on its own quote.
                if (lineStart && c == '#') {
                    if (auto include = readDirective(text, i, line)) found.push_back(*include);
                    // The rest of the line is read as code: a comment may open there.
                    lineStart = false;
                    break;
                }
                // '\r' counts as blank so CRLF files still find their directives.
                if (c != ' ' && c != '\t' && c != '\r') lineStart = false;
                if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
                    state = State::LineComment;
                    ++i;
                } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
                    state = State::BlockComment;
                    ++i;
                } else if (c == '"') {
                    // A raw string's delimiter is at most 16 characters.
                    size_t open = text.substr(0, i + 18).find('(', i);
                    // The 'R' must begin the prefix itself: at the start of the text, after a
                    // non-identifier character, or after u, U, L or 8 (as in u8R, LR). In FOR"x"
                    // the 'R' follows 'O', so the literal is a plain string.
                    bool raw = i > 0 && text[i - 1] == 'R' &&
                               (i < 2 || !isIdentifierChar(text[i - 2]) || text[i - 2] == 'u' ||
                                text[i - 2] == 'U' || text[i - 2] == 'L' || text[i - 2] == '8');
                    if (raw && open != std::string_view::npos) {
                        // For R"xy(...)xy" this builds rawEnd as )xy" so the literal ends only
                        // there.
                        rawEnd.assign(1, ')');
                        rawEnd.append(text.substr(i + 1, open - i - 1));
                        rawEnd.push_back('"');
                        state = State::RawString;
                        // Setting i to the '(' lets the bottom increment move the scan just past
                        // it.
                        i = open;
                    } else {
                        state = State::String;
                    }
                } else if (c == '\'' && !inNumber(text, i)) {
                    state = State::Char;
                }
                break;
            case State::LineComment:
                break;
            case State::BlockComment:
                if (c == '*' && i + 1 < text.size() && text[i + 1] == '/') {
                    state = State::Code;
                    ++i;
                }
                break;
            case State::String:
            case State::Char:
                if (c == '\\') {
                    // The escaped character is skipped, and its line is still counted when it is a
                    // newline.
                    ++i;  // the escaped character, even a newline
                    if (i < text.size() && text[i] == '\n') ++line;
                } else if (c == (state == State::String ? '"' : '\'')) {
                    state = State::Code;
                }
                break;
            case State::RawString:
                if (text.substr(i, rawEnd.size()) == rawEnd) {
                    // One short of the closer's length, because the bottom increment steps past
                    // its last character.
                    i += rawEnd.size() - 1;
                    state = State::Code;
                }
                break;
        }
        ++i;
    }
    return found;
}

}  // namespace zembla::layers
