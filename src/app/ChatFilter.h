// The client's side of the portal's chat word filter module: loads
// "BadFilterDLL.so" with its word list "filter.bcd" from the portal's module
// folder and filters chat texts through it before they are shown.
//
// Texts are UTF-8 inside the client; the 512-byte limit of a chat text is
// counted in code page 949 bytes, as the text travels, and never cuts a
// character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/SharedLibrary.h"
#include "protocol/Cp949.h"

namespace zembla {

class ChatFilter {
  public:
    static constexpr size_t kLimit = 512;  // code page 949 bytes
    // A destination that holds any filtered text of kLimit bytes, NUL included.
    static constexpr size_t kDestinationSize = Cp949::utf8Bound(kLimit) + 1;
    static constexpr const char* kModuleFile = "BadFilterDLL.so";
    static constexpr const char* kWordListFile = "filter.bcd";

    // "$QVENV_CommonPath/Module", or empty without the variable.
    static std::string defaultFolder();

    // Loads the module from folder and initialises it with the word list
    // there. False when the module does not load; a module that loads but
    // cannot read its list stays loaded (and lets texts through unchanged).
    bool load(const std::string& folder);
    bool loaded() const { return library_.isOpen(); }
    bool initialised() const { return initialised_; }

    // 0 switches the filter off. Returns false when the module lacks SetLevel.
    bool setLevel(int level);
    bool isBad(std::string_view text) const;

    // Copies source into destination (destinationSize bytes, NUL included)
    // with every offending word replaced by `replacement` characters; only
    // the longest prefix of at most `limit` code page 949 bytes (never more
    // than kLimit) is used. Switched off, the prefix is copied unchanged.
    // Returns 1 when destination was written; 0, with destination untouched,
    // when the module or its IsBadToRep is missing or destinationSize is 0.
    int filterChat(std::string_view source, char* destination, size_t destinationSize, size_t limit = kLimit,
                   char replacement = '*') const;

    // UTF-8 length of the longest prefix of text that takes at most `limit`
    // code page 949 bytes and `maxBytes` UTF-8 bytes, ending on a whole character.
    static size_t cp949Prefix(std::string_view text, size_t limit, size_t maxBytes = kDestinationSize - 1);

  private:
    SharedLibrary library_;
    bool initialised_ = false;
};

}  // namespace zembla
