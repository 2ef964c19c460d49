// Any bytes as an options file: lookups and edits never fail badly, and an
// edit made is read back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    zembla::IniFile ini;
    ini.parse(text);
    // The first line names the section and key looked up and written.
    size_t eol = text.find('\n');
    std::string_view first = text.substr(0, eol);
    size_t eq = first.find('=');
    std::string_view section = first.substr(0, eq == std::string_view::npos ? 0 : eq);
    std::string_view key = eq == std::string_view::npos ? first : first.substr(eq + 1);
    (void)ini.get(section, key);
    if (ini.set(section, key, "12")) {
        auto value = ini.get(section, key);
        if (!value || *value != "12") std::abort();
        zembla::IniFile again;
        again.parse(ini.text());
        auto reread = again.get(section, key);
        if (!reread || *reread != "12") std::abort();
    }
    return 0;
}
