/*
 * Holds an INI file as its list of lines, kept as read apart from line endings, so text() writes
 * back comments and unreadable lines too. Each lookup scans the lines again: findSection takes the
 * first matching header, sectionEnd runs to the next header, and findKey searches only between
 * them, so a repeated section or key resolves to its first copy. set checks names and values
 * first, so each stored pair reads back unchanged. Then it replaces the key's line in place or
 * inserts a new one.
 */
#include "app/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace zembla {

namespace {

constexpr size_t npos = std::string::npos;

// Only spaces and tabs are stripped at the front, and a CR is also dropped at the end: " \tkey
// =\r" gives "key =".
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Only ASCII letters are folded; every other byte, including those of multibyte names, must match
// exactly.
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The name of a "[name]" line, or nothing.
std::optional<std::string_view> headerName(std::string_view line) {
    // Anything after the first ']' is ignored, so "[ main ] x" names "main"; "[]" gives an empty
    // name, which still counts as a header and ends the section above it.
    line = trim(line);
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    size_t close = line.find(']');
    if (close == npos) return std::nullopt;
    return trim(line.substr(1, close - 1));
}

// Splits "key=value"; comments (';' or '#') and lines without '=' give nothing.
bool splitEntry(std::string_view line, std::string_view& key, std::string_view& value) {
    line = trim(line);
    // A line starting with ';' or '#' is a comment even when it holds '='. The key ends at the
    // first '=', so a value may contain more.
    if (line.empty() || line.front() == ';' || line.front() == '#') return false;
    size_t eq = line.find('=');
    if (eq == npos) return false;
    key = trim(line.substr(0, eq));
    value = trim(line.substr(eq + 1));
    return !key.empty();
}

bool hasLineBreakOrNul(std::string_view s) {
    // The explicit length 3 makes the view include the NUL, which a plain literal would end
    // before.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != npos;
}

// "cfg/a.ini" gives "cfg", "a.ini" gives "." and "/a.ini" gives "/".
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    // write may take only part of the data, so the loop resumes where it stopped and retries after
    // EINTR. A zero return counts as failure, so the loop cannot spin.
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// Flushes the folder so the rename that replaced the file is on disk too; errors are ignored
// because the file is already in place.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool IniFile::validSection(std::string_view section) {
    // No blanks at the ends, which reading would strip, and no ']', since headerName cuts the name
    // at the first one.
    return !trim(section).empty() && trim(section).size() == section.size() && !hasLineBreakOrNul(section) &&
           section.find(']') == npos;
}

bool IniFile::validKey(std::string_view key) {
    // Emptiness is checked before front() is read. A leading '[' would make the line a header and
    // ';' or '#' a comment, so such keys could never be read back.
    return !trim(key).empty() && trim(key).size() == key.size() && !hasLineBreakOrNul(key) &&
           key.find('=') == npos && key.front() != '[' && key.front() != ';' && key.front() != '#';
}

bool IniFile::validValue(std::string_view value) {
    return !hasLineBreakOrNul(value);
}

bool IniFile::load(const std::string& path) {
    lines_.clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    // Only a file that does not exist counts as success, with no lines.
    if (!f) return errno == ENOENT;
    std::string data;
    char buffer[4096];
    bool ok = true;
    for (;;) {
        size_t n = std::fread(buffer, 1, sizeof buffer, f);
        // Checked before each append: a file of exactly kMaxFileBytes is read, one byte more is
        // refused and the lines stay empty.
        if (data.size() + n > kMaxFileBytes) {
            ok = false;
            break;
        }
        data.append(buffer, n);
        if (n < sizeof buffer) {
            ok = !std::ferror(f);
            break;
        }
    }
    std::fclose(f);
    if (!ok) return false;
    parse(data);
    return true;
}

void IniFile::parse(std::string_view text) {
    lines_.clear();
    size_t start = 0;
    // A final line break starts no extra line: "a\r\nb\r\n" gives "a" and "b", "a\n\n" gives "a"
    // and an empty line, and empty text gives none.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines_.emplace_back(line);
        start = end + 1;
    }
}

// Every line, the last included, ends with CR LF.
std::string IniFile::text() const {
    std::string out;
    for (const std::string& line : lines_) {
        out += line;
        out += "\r\n";
    }
    return out;
}

bool IniFile::save(const std::string& path) const {
    std::string folder = folderOf(path);
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return false;
    std::string tmp = path + ".XXXXXX";
    // mkstemp fills in the XXXXXX and creates the file for its owner only; the next line widens it
    // to 0644.
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) return false;
    ::fchmod(fd, 0644);
    bool ok = writeAll(fd, text()) && ::fsync(fd) == 0;
    // close runs even after a failed write, and its own error also counts.
    ok = (::close(fd) == 0) && ok;
    // The temporary file is in the same folder, so the rename replaces the old file in one step.
    if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

size_t IniFile::findSection(std::string_view section) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        auto name = headerName(lines_[i]);
        if (name && equalsNoCase(*name, section)) return i;
    }
    return npos;
}

size_t IniFile::sectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < lines_.size() && !headerName(lines_[i])) ++i;
    return i;
}

size_t IniFile::findKey(size_t header, std::string_view key) const {
    size_t end = sectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        std::string_view k, v;
        if (splitEntry(lines_[i], k, v) && equalsNoCase(k, key)) return i;
    }
    return npos;
}

std::optional<std::string> IniFile::get(std::string_view section, std::string_view key) const {
    size_t header = findSection(section);
    if (header == npos) return std::nullopt;
    size_t at = findKey(header, key);
    if (at == npos) return std::nullopt;
    std::string_view k, v;
    splitEntry(lines_[at], k, v);
    return std::string(v);
}

bool IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
    if (!validSection(section) || !validKey(key) || !validValue(value)) return false;
    std::string line = std::string(key) + "=" + std::string(value);
    size_t header = findSection(section);
    if (header == npos) {
        // A blank line goes before the new header unless the file is empty or already ends blank.
        if (!lines_.empty() && !trim(lines_.back()).empty()) lines_.emplace_back();
        lines_.push_back("[" + std::string(section) + "]");
        lines_.push_back(std::move(line));
        return true;
    }
    size_t at = findKey(header, key);
    if (at != npos) {
        lines_[at] = std::move(line);
        return true;
    }
    // After the section's last non-blank line, so a blank separator stays below it.
    size_t end = sectionEnd(header);
    while (end > header + 1 && trim(lines_[end - 1]).empty()) --end;
    lines_.insert(lines_.begin() + long(end), std::move(line));
    return true;
}

}  // namespace zembla
