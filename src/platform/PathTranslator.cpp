/*
 * Maps a path written with either slash kind onto the file system one component at a time.
 * translate walks the components while holding the mutex, and match looks each one up, ignoring
 * case, in a directory listing. listing serves that listing from dirs_, reading it through
 * readListing on first use or again when the directory's modification time has moved. The cached
 * listings and the read counter are the shared state; forget drops every listing, so the next
 * lookups read each directory anew.
 */
#include "platform/PathTranslator.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>

namespace zembla {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Nanoseconds since the epoch, or -1 when the path cannot be stat'ed or is not a directory, so a
// directory that vanishes compares unequal to any cached time.
int64_t modificationTime(const std::string& dir) {
    struct stat st;
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

}  // namespace

PathTranslator::PathTranslator(std::string root) : root_(std::move(root)) {}

PathTranslator& PathTranslator::instance() {
    static PathTranslator translator;
    return translator;
}

// Fills out from scratch; a failed open leaves the listing empty and returns false, and every call
// counts in reads_, even one that fails.
bool PathTranslator::readListing(const std::string& dir, Listing& out) {
    ++reads_;
    out.byLower.clear();
    out.mtimeNs = modificationTime(dir);
    DIR* d = opendir(dir.c_str());
    if (!d) return false;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        // The multimap keeps every case variant, so "Image" and "image" both sit under the key
        // "image".
        out.byLower.emplace(lower(name), std::move(name));
    }
    closedir(d);
    return true;
}

// A directory seen for the first time is cached only when it can be opened, so an unreadable one
// is tried again on the next call; refresh rereads a cached one only when its modification time
// differs from the stored one.
const PathTranslator::Listing* PathTranslator::listing(const std::string& dir, bool refresh) {
    auto it = dirs_.find(dir);
    if (it == dirs_.end()) {
        Listing l;
        if (!readListing(dir, l)) return nullptr;
        return &dirs_.emplace(dir, std::move(l)).first->second;
    }
    if (refresh && modificationTime(dir) != it->second.mtimeNs) readListing(dir, it->second);
    return &it->second;
}

// The first pass uses the cached listing as it is, and only an absent name makes the second pass
// ask for a refresh, so a name already listed costs no stat. Among equal lower-case keys an exact
// spelling wins, else the first one readdir returned, since a multimap keeps equal keys in
// insertion order.
const std::string* PathTranslator::match(const std::string& dir, const std::string& component) {
    const std::string key = lower(component);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Listing* l = listing(dir, attempt == 1);
        if (!l) return nullptr;
        auto [first, last] = l->byLower.equal_range(key);
        if (first != last) {
            for (auto it = first; it != last; ++it) {
                if (it->second == component) return &it->second;
            }
            return &first->second;
        }
    }
    return nullptr;
}

void PathTranslator::forget() {
    std::lock_guard lock(mutex_);
    dirs_.clear();
}

uint64_t PathTranslator::directoryReads() const {
    std::lock_guard lock(mutex_);
    return reads_;
}

// With root ".", ".\data\Cursor.spr" becomes "./data/Cursor.spr": "." is kept in the output but
// leaves resolved unchanged, and "data" comes back as "Data" if the listing of "." spells it so.
// Empty components from doubled or trailing slashes are dropped ("a//b/" gives "a/b"), and an
// empty path gives an empty string.
std::string PathTranslator::translate(std::string_view path) {
    std::lock_guard lock(mutex_);
    std::string p(path);
    for (char& c : p) {
        if (c == '\\') c = '/';
    }
    const bool absolute = !p.empty() && p[0] == '/';
    std::string resolved = absolute ? "/" : root_;
    std::string out = absolute ? "/" : "";
    bool found = true;  // false once a component is missing: the rest is kept as written
    size_t pos = absolute ? 1 : 0;
    // The <= lets the text after the last slash be taken as the final component.
    while (pos <= p.size()) {
        size_t end = p.find('/', pos);
        if (end == std::string::npos) end = p.size();
        std::string component = p.substr(pos, end - pos);
        pos = end + 1;
        if (component.empty()) continue;
        std::string name = component;
        // "." and ".." are never looked up: they are copied as written, and ".." is joined onto
        // resolved as a literal component.
        if (found && component != "." && component != "..") {
            if (const std::string* m = match(resolved, component))
                name = *m;
            else
                found = false;
        }
        if (component != ".") resolved = join(resolved, name);  // one cache key per folder
        out = out.empty() || out.back() == '/' ? out + name : out + "/" + name;
    }
    return out;
}

}  // namespace zembla
