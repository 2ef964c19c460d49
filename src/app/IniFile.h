// A small INI file in the Windows manner: "[section]" headers, "key=value"
// lines, section and key names compared without regard to ASCII case, blanks
// around names and values ignored. Lines that are neither (comments, garbage)
// are kept as they are and never match, so a damaged file still gives every
// value it can and loses nothing it cannot read.
//
// Saving never leaves the file empty or half written: the text goes to a
// temporary file in the same folder, is flushed to disk and then renamed over
// the old file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zembla {

class IniFile {
  public:
    // Files larger than this are not read (treated as unreadable).
    static constexpr size_t kMaxFileBytes = 1 << 20;

    // Reads the file. A missing file gives an empty one and true; a file that
    // cannot be read, or is too large, gives false (and an empty file).
    bool load(const std::string& path);
    // Takes the lines of a file's text (LF or CR LF ended).
    void parse(std::string_view text);
    // Writes the whole text atomically; creates the file's folder when it is
    // missing (one level). False when anything fails; the old file then stays.
    bool save(const std::string& path) const;

    std::optional<std::string> get(std::string_view section, std::string_view key) const;
    // False when a name or value could not be stored as one line: empty names,
    // line breaks or NUL anywhere, "]" in a section name, "=" in a key.
    bool set(std::string_view section, std::string_view key, std::string_view value);

    std::string text() const;

    static bool validSection(std::string_view section);
    static bool validKey(std::string_view key);
    static bool validValue(std::string_view value);

  private:
    // Index of the section's header line, or npos.
    size_t findSection(std::string_view section) const;
    // Index of the key's line inside the section starting after header, or npos.
    size_t findKey(size_t header, std::string_view key) const;
    size_t sectionEnd(size_t header) const;

    std::vector<std::string> lines_;
};

}  // namespace zembla
