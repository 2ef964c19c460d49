/*
 * Appends JSON text to a caller-owned string as the visitor calls arrive. Each value goes through
 * key(), which uses the flag first_ to put a comma before every value but the first in its object
 * or array. beginObject and beginArray reset first_, and endObject and endArray clear it again. A
 * null name writes no key, which is how array elements are printed.
 */
#include "protocol/JsonPrinter.h"

#include <cstdio>

namespace zembla {

void JsonPrinter::key(const char* name) {
    if (!first_) out_ += ',';
    first_ = false;
    if (!name) return;
    out_ += '"';
    out_ += name;
    out_ += "\":";
}

void JsonPrinter::beginObject(const char* name) {
    key(name);
    out_ += '{';
    first_ = true;
}

void JsonPrinter::endObject() {
    out_ += '}';
    // The closed object now counts as a written value, so its next sibling gets a comma.
    first_ = false;
}

void JsonPrinter::beginArray(const char* name) {
    key(name);
    out_ += '[';
    first_ = true;
}

void JsonPrinter::endArray() {
    out_ += ']';
    first_ = false;
}

void JsonPrinter::number(const char* name, int64_t v) {
    key(name);
    out_ += std::to_string(v);
}

void JsonPrinter::string(const char* name, std::string_view utf8) {
    key(name);
    out_ += '"';
    for (char c : utf8) {
        auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out_ += '\\';
            out_ += c;
        } else if (u < 0x20 || u == 0x7F) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", u);
            out_ += esc;
        } else {
            out_ += c;
        }
    }
    out_ += '"';
}

void JsonPrinter::hex(const char* name, const uint8_t* bytes, size_t n) {
    static constexpr char kDigits[] = "0123456789abcdef";
    key(name);
    out_ += '"';
    for (size_t i = 0; i < n; ++i) {
        // High nibble first, so 0xA7 prints as "a7".
        out_ += kDigits[bytes[i] >> 4];
        out_ += kDigits[bytes[i] & 15];
    }
    out_ += '"';
}

void JsonPrinter::json(const char* name, std::string_view value) {
    key(name);
    // Appended as given, without checking that it is JSON.
    out_ += value;
}

void JsonPrinter::secret(const char* name, const SecretBytes&, int32_t length) {
    beginObject(name);
    // The secret's bytes are never read: a length of 16 prints as {"length":16}.
    number("length", length);
    endObject();
}

}  // namespace zembla
