// ReportingSprite: an xSprite that prints the loader's error texts on stderr.
#pragma once

#include <cstdarg>
#include <cstdio>

#include "gfx/xSprite.h"

namespace zembla::tool {

class ReportingSprite : public xSprite {
  protected:
    void reportError(const char* format, ...) override {
        char text[1024];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof(text), format, args);
        va_end(args);
        std::fprintf(stderr, "%s\n", text);
    }
};

}  // namespace zembla::tool
