// The chat word filter module.
#include "BadFilterDLL.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// C linkage and default visibility, so games find each entry point by name.
#define BADFILTER_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr size_t kMaxFileBytes = 1 << 20;

// Only ASCII letters fold; every byte of a multi-byte UTF-8 character is at least 0x80 and passes
// unchanged.
uint8_t fold(uint8_t c) {
    return c >= 'A' && c <= 'Z' ? uint8_t(c - 'A' + 'a') : c;
}

// Byte length of the UTF-8 character starting with lead, or 0 when lead
// cannot start one.
size_t charLength(uint8_t lead) {
    // Bytes 0x80 to 0xC1 (continuation bytes and overlong two-byte leads) and 0xF5 upward start no
    // character.
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool validUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        size_t n = charLength(uint8_t(s[i]));
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((uint8_t(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// Length of the character at text (at least 1, never past the end).
size_t stepAt(const char* text, size_t remaining) {
    size_t n = charLength(uint8_t(*text));
    // A stray or truncated byte counts as a character of its own, so scanning always advances.
    if (n == 0 || n > remaining) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((uint8_t(text[k]) & 0xC0) != 0x80) return 1;
    return n;
}

size_t countChars(std::string_view s) {
    size_t count = 0;
    // Counts characters the way the scanners step through them: "바보" is 6 bytes and 2 characters.
    for (size_t i = 0; i < s.size(); i += stepAt(s.data() + i, s.size() - i)) ++count;
    return count;
}

class WordList {
  public:
    // Words stored folded, grouped by their first byte, longest first.
    void add(std::string word) {
        for (char& c : word) c = char(fold(uint8_t(c)));
        // word must not be empty; parseWordList skips empty lines.
        auto& bucket = byFirst_[uint8_t(word[0])];
        auto at = bucket.begin();
        while (at != bucket.end() && at->size() >= word.size()) ++at;
        bucket.insert(at, std::move(word));
    }
    // Bytes of the longest word matching at text, or 0.
    size_t matchAt(const char* text, size_t remaining) const {
        // The bucket is picked by the folded first byte, and the first stored word that fits and
        // matches is the longest, so "Abc" finds a stored "abc" before "ab".
        for (const std::string& word : byFirst_[fold(uint8_t(*text))]) {
            if (word.size() > remaining) continue;
            bool same = true;
            for (size_t i = 0; same && i < word.size(); ++i)
                same = fold(uint8_t(text[i])) == uint8_t(word[i]);
            if (same) return word.size();
        }
        return 0;
    }

  private:
    std::array<std::vector<std::string>, 256> byFirst_;
};

WordList g_words;
// 0 until a word list has been read, so the filter starts switched off.
int g_level = 0;

bool readFile(const char* path, std::string& out) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    char buffer[4096];
    size_t n;
    bool ok = true;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        // A file larger than kMaxFileBytes fails as a whole rather than being read in part.
        if (out.size() + n > kMaxFileBytes) {
            ok = false;
            break;
        }
        out.append(buffer, n);
    }
    ok = ok && !std::ferror(f);
    std::fclose(f);
    return ok;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool parseWordList(std::string_view data, WordList& words) {
    size_t end = data.find('\n');
    std::string_view first = data.substr(0, end);
    if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
    // The first line, less a CR, must equal the magic exactly; a file holding only that line gives
    // an empty list and still succeeds.
    if (first != BADFILTER_MAGIC) return false;
    size_t count = 0;
    // count holds only the words added, so skipped lines do not use up the limit; lines past the
    // limit are ignored.
    while (end != std::string_view::npos && count < BADFILTER_MAX_WORDS) {
        size_t start = end + 1;
        end = data.find('\n', start);
        std::string_view word = trim(data.substr(start, end == std::string_view::npos ? end : end - start));
        if (word.empty() || word.front() == '#' || word.size() > BADFILTER_MAX_WORD_BYTES || !validUtf8(word))
            continue;
        words.add(std::string(word));
        ++count;
    }
    return true;
}

}  // namespace

BADFILTER_EXPORT int InitBadChatMan(const char* wordListPath) {
    if (!wordListPath) return 0;
    try {
        std::string data;
        WordList words;
        if (!readFile(wordListPath, data) || !parseWordList(data, words)) return 0;
        // The new list replaces the old one only after the whole file has parsed, and the level
        // goes back to 1 whatever it had been set to.
        g_words = std::move(words);
        g_level = 1;
        return 1;
    } catch (...) {
        return 0;
    }
}

BADFILTER_EXPORT int SetLevel(int level) {
    int old = g_level;
    // Negative levels are stored as 0, off.
    g_level = level < 0 ? 0 : level;
    return old;
}

BADFILTER_EXPORT int IsBad(const char* text) {
    if (!text || g_level == 0) return 0;
    size_t size = std::strlen(text);
    // A word is tried only where a character starts, stepping by stepAt.
    for (size_t i = 0; i < size; i += stepAt(text + i, size - i))
        if (g_words.matchAt(text + i, size - i) > 0) return 1;
    return 0;
}

BADFILTER_EXPORT int IsBadToRep(const char* text, char* destination, int destinationSize, int replacement) {
    if (!text || !destination || destinationSize < 1) return -1;
    size_t size = std::strlen(text);
    // One byte is kept for the NUL.
    size_t room = size_t(destinationSize) - 1;
    size_t out = 0;
    int replaced = 0;
    for (size_t i = 0; i < size;) {
        size_t match = g_level > 0 ? g_words.matchAt(text + i, size - i) : 0;
        if (match > 0) {
            size_t stars = countChars(std::string_view(text + i, match));
            // A replacement run or character that does not fit ends the copy whole: with
            // destinationSize 4, "ok바보" and "바보" listed, "ok" is written, the two stars would need
            // 4 of the 3 bytes, and 0 is returned.
            if (out + stars > room) break;
            // The replacement is written as one byte for each character of the word.
            std::memset(destination + out, replacement, stars);
            out += stars;
            i += match;
            ++replaced;
            continue;
        }
        size_t step = stepAt(text + i, size - i);
        if (out + step > room) break;
        std::memcpy(destination + out, text + i, step);
        out += step;
        i += step;
    }
    destination[out] = '\0';
    return replaced;
}
