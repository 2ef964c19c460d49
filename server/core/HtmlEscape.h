// Text put into an HTML page: & < > " ' as entities, everything else as is.
#pragma once

#include <string>
#include <string_view>

namespace zembla {

std::string htmlEscape(std::string_view text);

}  // namespace zembla
