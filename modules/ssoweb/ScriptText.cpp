/*
 * Escapes byte by byte: quote and backslash get a backslash, while control bytes, DEL and '<'
 * become \xNN, so "</" becomes \x3c/. Bytes from 0x80 up pass through, which keeps UTF-8 intact.
 */
#include "ScriptText.h"

#include <cstdio>

namespace ssoweb {

void appendScriptString(std::string& out, std::string_view text) {
    out += '"';
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F || c == '<') {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02x", c);
            out += esc;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

}  // namespace ssoweb
