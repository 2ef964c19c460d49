/*
 * Parses the link graph text into targets keyed by name, each with its type, folder and direct
 * links, and checks it against the layer rules. LinkGraph::parse reports malformed lines in
 * errors(), and LinkCheck::run puts those first in its problem list. run then goes over every
 * target whose folder is layered. It reports three things: an unlisted folder, a direct link to
 * another layered target that its layer may not link, and SDL reached through any chain of links
 * when the layer may not use platform. pathTo is the breadth-first search behind both the SDL
 * check in run and checkSdlFree, which applies only that search to one named target.
 */
#include "layers/LinkCheck.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <set>

namespace zembla::layers {

namespace {

// Keeps empty parts, so "a,,b" gives three parts, a trailing separator gives a trailing empty
// part, and "" gives one empty string. That is why parse skips empty lines, which include the one
// after the final newline, and tests the links field for emptiness before splitting it.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t pos = 0;
    while (true) {
        size_t end = text.find(separator, pos);
        parts.emplace_back(
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
        if (end == std::string_view::npos) return parts;
        pos = end + 1;
    }
}

// Joins names with " -> ", so {"zembla_model", "zembla_font", "x"} gives "zembla_model ->
// zembla_font -> x".
std::string chain(const std::vector<std::string>& path) {
    std::string out;
    for (const std::string& name : path) out += (out.empty() ? "" : " -> ") + name;
    return out;
}

}  // namespace

LinkGraph LinkGraph::parse(std::string_view text) {
    LinkGraph graph;
    int number = 0;
    for (const std::string& line : split(text, '\n')) {
        ++number;
        if (line.empty()) continue;
        std::vector<std::string> fields = split(line, '\t');
        if (fields.size() != 4 || fields[0].empty()) {
            graph.errors_.push_back("line " + std::to_string(number) + " has " +
                                    std::to_string(fields.size()) + " fields, not 4: " + line);
            continue;
        }
        LinkTarget target{fields[1], fields[2], {}};
        if (!fields[3].empty()) target.links = split(fields[3], ',');
        graph.targets_[fields[0]] = std::move(target);
    }
    return graph;
}

// Breadth first, so the first match dequeued lies at the end of a shortest chain. cameFrom is both
// the visited set and the back-pointer map; start maps to "", which ends the walk back, and each
// name is queued once, so cycles terminate. Names that are not targets, such as library paths, are
// tested by matches but have no links to follow. The start itself is never tested.
std::vector<std::string> LinkGraph::pathTo(const std::string& start,
                                           const std::function<bool(std::string_view)>& matches) const {
    std::map<std::string, std::string> cameFrom{{start, ""}};
    std::deque<std::string> queue{start};
    while (!queue.empty()) {
        std::string name = queue.front();
        queue.pop_front();
        if (name != start && matches(name)) {
            std::vector<std::string> path;
            // Walks back from the match: for model reaching SDL through font, this collects
            // libSDL, zembla_font, zembla_model and stops at the "" mapped to start, then reverses
            // to put start first.
            for (std::string at = name; !at.empty(); at = cameFrom[at]) path.push_back(at);
            std::reverse(path.begin(), path.end());
            return path;
        }
        auto it = targets_.find(name);
        if (it == targets_.end()) continue;
        for (const std::string& link : it->second.links) {
            if (cameFrom.emplace(link, name).second) queue.push_back(link);
        }
    }
    return {};
}

// Lower-cases and looks for "sdl" anywhere, so "PkgConfig::SDL2" and "/usr/lib/libSDL2_ttf.so"
// both match, as would any name containing those letters.
bool isSdl(std::string_view library) {
    std::string lower(library);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("sdl") != std::string::npos;
}

std::vector<std::string> LinkCheck::run(const LinkGraph& graph) const {
    std::vector<std::string> problems = graph.errors();
    for (const auto& [name, target] : graph.targets()) {
        // The "/" is appended so a folder such as "server" matches the root "server/". A target
        // with the folder "-" matches no root and is skipped.
        if (!LayerRules::isLayered(target.folder + "/")) continue;
        std::optional<std::string> from = rules_.layerOf(target.folder);
        if (!from) {
            problems.push_back(name + " (" + target.folder +
                               "): " + LayerRules::folderOf(target.folder + "/") +
                               " is not in the layer table (tests/layers/LayerTable.h)");
            continue;
        }
        for (const std::string& link : target.links) {
            auto linked = graph.targets().find(link);
            if (linked == graph.targets().end() || !LayerRules::isLayered(linked->second.folder + "/"))
                continue;
            std::optional<std::string> to = rules_.layerOf(linked->second.folder);
            if (!to) continue;  // reported as that target's own problem
            // When the use is allowed but the link is not, the target layer is one of the
            // run-time-only ones, and the message says so after the allowed list.
            if (!rules_.mayLink(*from, *to)) {
                problems.push_back(name + " (" + *from + ") links " + link + " (" + *to + "): " + *from +
                                   " may link: " + rules_.describeUses(*from) +
                                   (rules_.mayUse(*from, *to) ? "; " + *to + " is opened at run time" : ""));
            }
        }
        // Platform, and every layer that may use platform through its chain, may reach SDL. For
        // the others the search walks the whole graph, including targets that are not layered and
        // imported names.
        if (*from != "platform" && !rules_.mayUse(*from, "platform")) {
            std::vector<std::string> path = graph.pathTo(name, isSdl);
            if (!path.empty()) {
                problems.push_back(name + " (" + *from +
                                   ") may not use platform, yet reaches SDL: " + chain(path));
            }
        }
    }
    return problems;
}

std::vector<std::string> LinkCheck::checkSdlFree(const LinkGraph& graph, const std::string& target) const {
    // The target need not be layered. A missing name is reported rather than passing silently with
    // an empty path.
    if (!graph.targets().contains(target)) return {target + " is not in the link graph"};
    std::vector<std::string> path = graph.pathTo(target, isSdl);
    if (path.empty()) return {};
    return {target + " must run without SDL but links it: " + chain(path)};
}

}  // namespace zembla::layers
