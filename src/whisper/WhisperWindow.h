// WhisperWindow: the whisper window as the lists that open it see it.
#pragma once

#include <string_view>

namespace zembla {

class WhisperWindow {
  public:
    // Opens the window addressed to this nickname (stored form, UTF-8),
    // replacing one that is open.
    virtual void openWhisper(std::string_view nickname) = 0;

  protected:
    ~WhisperWindow() = default;
};

}  // namespace zembla
