// Turns the program's Windows-style paths (".\data\Cursor.spr") into paths of
// this file system: "\" becomes "/", and each component is matched against
// its directory without regard to ASCII case, so ".\Image" and ".\image" name
// one folder. An exact match wins over a case-insensitive one.
//
// Directory listings are cached. A component that is not in the cached
// listing makes the directory be read again only when its modification time
// has changed, so files created since are found without rereading on every
// lookup. Components that do not exist are kept as written (a file about to
// be created), and so is everything after them. One translator may be used
// from several threads (the picture downloader names its files too).
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zembla {

class PathTranslator {
  public:
    // root: the folder relative paths start from (the program folder).
    explicit PathTranslator(std::string root = ".");

    std::string translate(std::string_view path);
    void forget();
    uint64_t directoryReads() const;

    // The process-wide translator for the current folder.
    static PathTranslator& instance();

  private:
    struct Listing {
        int64_t mtimeNs = -1;
        std::multimap<std::string, std::string> byLower;  // lower-case name -> names on disk, sorted
    };
    const Listing* listing(const std::string& dir, bool refresh);
    bool readListing(const std::string& dir, Listing& out);
    const std::string* match(const std::string& dir, const std::string& component);

    std::string root_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Listing> dirs_;
    uint64_t reads_ = 0;
};

}  // namespace zembla
