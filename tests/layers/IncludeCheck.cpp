/*
 * Walks the layered folders of the project, reads each C or C++ source and reports the includes
 * that break the layer rules. run gathers project-relative paths, sorts them and hands each file's
 * text to checkFile. checkFile scans the includes, turns each into a project file through resolve,
 * and asks the LayerRules for the layer at both ends. An include that resolves to no file of ours
 * is checked against the system-header rows instead. The rules are held by reference, so the
 * LayerRules object must outlive the check.
 */
#include "layers/IncludeCheck.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "layers/IncludeScanner.h"

namespace zembla::layers {

namespace fs = std::filesystem;

namespace {

// The folders the build puts on the include path of our code, in its order.
constexpr std::string_view kIncludeRoots[] = {"src", "tools", "modules", "server"};

// The whole extension is compared exactly and case-sensitively, so "x.CPP" or "x.cxx" is not read.
bool isSourceFile(const fs::path& path) {
    static constexpr std::string_view kExtensions[] = {".h", ".hpp", ".inl", ".c", ".cc", ".cpp"};
    std::string extension = path.extension().string();
    return std::find(std::begin(kExtensions), std::end(kExtensions), extension) != std::end(kExtensions);
}

// Binary mode keeps line endings as they are; a file that cannot be opened gives an empty string,
// which scans to no includes.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Rebuilds the directive's spelling for messages: an angled "SDL.h" gives <SDL.h>.
std::string quoted(const IncludeLine& include) {
    return include.angled ? "<" + include.header + ">" : "\"" + include.header + "\"";
}

}  // namespace

IncludeCheck::IncludeCheck(fs::path projectDir, const LayerRules& rules)
    : projectDir_(std::move(projectDir)), rules_(rules) {}

// Purely lexical, with no file system access; a path outside the project comes out starting with
// "..".
std::string IncludeCheck::relative(const fs::path& path) const {
    return path.lexically_normal().lexically_relative(projectDir_).generic_string();
}

std::vector<std::string> IncludeCheck::run() const {
    std::vector<std::string> files;
    for (std::string_view root : kLayeredRoots) {
        fs::path folder = projectDir_ / root;
        if (!fs::is_directory(folder)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && isSourceFile(entry.path()))
                files.push_back(relative(entry.path()));
        }
    }
    // Directory iteration has no defined order, so sorting makes the report the same on every
    // machine.
    std::sort(files.begin(), files.end());
    std::vector<std::string> problems;
    for (const std::string& file : files) {
        std::vector<std::string> found = checkFile(file, readFile(projectDir_ / file));
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
}

std::string IncludeCheck::resolve(const std::string& relativePath, const std::string& header,
                                  bool angled) const {
    std::vector<fs::path> candidates;
    // Quoted includes try the including file's own folder first, as the preprocessor does: "Foo.h"
    // from src/gfx/A.cpp tries src/gfx/Foo.h. Angled ones go straight to the include roots.
    if (!angled) candidates.push_back(projectDir_ / fs::path(relativePath).parent_path() / header);
    for (std::string_view root : kIncludeRoots) candidates.push_back(projectDir_ / root / header);
    for (const fs::path& candidate : candidates) {
        std::error_code error;
        // The error_code overload makes an unreadable path count as not found instead of throwing.
        if (fs::is_regular_file(candidate, error)) {
            std::string found = relative(candidate);
            // A candidate reached through "../" that lands outside the project is not ours, so the
            // search goes on.
            if (!found.starts_with("..")) return found;
        }
    }
    // A header that does not exist (yet) but names a layer's folder still
    // counts as that layer: "platform/Missing.h" is an include of platform.
    size_t slash = header.find('/');
    // Only quoted names with a slash: "platform/Missing.h" tries "src/platform" and, if that is a
    // layer, gives "src/platform/Missing.h".
    if (!angled && slash != std::string::npos) {
        std::string folder = "src/" + header.substr(0, slash);
        if (rules_.layerOf(folder)) return folder + header.substr(slash);
    }
    // An empty result sends the include on to the system-header check in checkFile.
    return "";
}

std::vector<std::string> IncludeCheck::checkFile(const std::string& relativePath,
                                                 std::string_view text) const {
    std::vector<std::string> problems;
    // Files outside the layered roots yield nothing, not even the folder problem.
    if (!LayerRules::isLayered(relativePath)) return problems;
    std::optional<std::string> from = rules_.layerOf(relativePath);
    // With no layer for the file itself there is nothing to check its includes against, so one
    // problem is reported and they are skipped.
    if (!from) {
        problems.push_back(
            relativePath + ": " + LayerRules::folderOf(relativePath) +
            " is not in the layer table (tests/layers/LayerTable.h): add it with the layers it "
            "may use");
        return problems;
    }
    for (const IncludeLine& include : scanIncludes(text)) {
        std::string where =
            relativePath + ":" + std::to_string(include.line) + ": #include " + quoted(include);
        std::string target = resolve(relativePath, include.header, include.angled);
        if (!target.empty()) {
            std::optional<std::string> to = rules_.layerOf(target);
            if (!to) {
                problems.push_back(where + ": " + LayerRules::folderOf(target) +
                                   " is not in the layer table");
            } else if (!rules_.mayUse(*from, *to)) {
                problems.push_back(where + ": " + *from + " may not use " + *to + " (" + *from +
                                   " may use: " + rules_.describeUses(*from) + ")");
            }
            // A resolved include never reaches the system-header check, even when its name matches
            // a prefix.
            continue;
        }
        // The first matching row wins; an include that matches no row and no file of ours is
        // accepted.
        if (const SystemHeaderRow* rule = rules_.systemHeaderRule(include.header)) {
            if (!rules_.mayIncludeSystem(*from, *rule)) {
                problems.push_back(where + ": " + std::string(rule->what) + " belongs in " +
                                   std::string(rule->allowedIn) + " only, not in " + *from);
            }
        }
    }
    return problems;
}

}  // namespace zembla::layers
