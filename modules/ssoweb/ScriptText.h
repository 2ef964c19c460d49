// Texts handed to page scripts.
#pragma once

#include <string>
#include <string_view>

namespace ssoweb {

// Appends text as a double-quoted script string: quotes, backslashes,
// control characters and '<' escaped, so no text can end the string.
void appendScriptString(std::string& out, std::string_view text);

}  // namespace ssoweb
