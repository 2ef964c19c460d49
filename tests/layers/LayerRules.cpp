/*
 * Builds the layer rules from three tables: layer rows naming the layers each may use directly,
 * layers that are run-time only, and system-header rows. The constructor keeps the rows in table
 * order, records uses of unknown layers and cycles in tableErrors_, and computes each layer's
 * transitive uses with close, so mayUse is a single set lookup. A path maps to a layer by the
 * longest row folder that holds it.
 */
#include "layers/LayerRules.h"

#include <algorithm>

namespace zembla::layers {

namespace {

// The folder a row names: "gfx" is src/gfx/, "server/" is server/.
std::string folderOfRow(std::string_view layer) {
    // A trailing slash names a folder at the project root as written; any other row lives under
    // src/, so "gfx" becomes "src/gfx/".
    if (layer.ends_with('/')) return std::string(layer);
    return "src/" + std::string(layer) + "/";
}

std::string join(const std::vector<std::string>& names, std::string_view separator) {
    std::string out;
    for (const std::string& name : names) {
        if (!out.empty()) out += separator;
        out += name;
    }
    return out;
}

}  // namespace

// Splits on spaces only, so runs of spaces give no empty words while tabs stay inside words: " a
// b " gives {a, b}.
std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t start = text.find_first_not_of(' ', pos);
        if (start == std::string_view::npos) break;
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        words.emplace_back(text.substr(start, end - start));
        pos = end;
    }
    return words;
}

LayerRules::LayerRules(std::span<const LayerRow> layers, std::span<const std::string_view> runTimeOnly,
                       std::span<const SystemHeaderRow> systemHeaders)
    : systemHeaders_(systemHeaders) {
    for (const LayerRow& row : layers) {
        order_.emplace_back(row.layer);
        // A layer listed twice keeps the later row's uses but appears twice in order_.
        direct_[std::string(row.layer)] = splitWords(row.uses);
    }
    for (const auto& [layer, uses] : direct_) {
        for (const std::string& used : uses) {
            if (!direct_.contains(used))
                tableErrors_.push_back(layer + " uses " + used + ", which is no layer");
        }
    }
    // Each layer is closed in table order; layers already closed return at once, so each closure
    // is computed only once.
    for (const std::string& layer : order_) {
        std::vector<std::string> stack;
        close(layer, stack);
    }
    for (std::string_view layer : runTimeOnly) runTimeOnly_.emplace(layer);
}

const LayerRules& LayerRules::standard() {
    static const LayerRules rules(kLayerTable, kRunTimeOnly, kSystemHeaderTable);
    return rules;
}

void LayerRules::close(const std::string& layer, std::vector<std::string>& stack) {
    // Memoised: a layer with a stored closure is not walked again.
    if (closure_.contains(layer)) return;
    // The layer is already on the current path, so the table has a cycle; it is pushed for a
    // moment so the message shows the loop closing, e.g. "a -> b -> a".
    if (std::find(stack.begin(), stack.end(), layer) != stack.end()) {
        stack.push_back(layer);
        tableErrors_.push_back("the layers use each other: " + join(stack, " -> "));
        stack.pop_back();
        return;
    }
    stack.push_back(layer);
    // A layer reaches its direct uses plus everything they reach; a used name with no row of its
    // own gets an empty closure.
    std::set<std::string> reach;
    auto it = direct_.find(layer);
    if (it != direct_.end()) {
        for (const std::string& used : it->second) {
            close(used, stack);
            reach.insert(used);
            auto below = closure_.find(used);
            if (below != closure_.end()) reach.insert(below->second.begin(), below->second.end());
        }
    }
    stack.pop_back();
    // Stored only after the walk below it ends, so a layer in a cycle has no closure yet when the
    // cycle is found.
    closure_[layer] = std::move(reach);
}

bool LayerRules::isLayered(std::string_view path) {
    return std::any_of(std::begin(kLayeredRoots), std::end(kLayeredRoots),
                       [&](std::string_view root) { return path.starts_with(root); });
}

std::optional<std::string> LayerRules::layerOf(std::string_view path) const {
    // The added slash lets a bare folder path such as "src/platform", as resolve passes it, match
    // its row's "src/platform/".
    std::string withSlash = std::string(path) + "/";
    std::optional<std::string> best;
    size_t bestLength = 0;
    for (const std::string& layer : order_) {
        std::string folder = folderOfRow(layer);
        // The longest folder wins, so with rows "gfx" and "gfx/x", "src/gfx/x/A.h" belongs to
        // "gfx/x"; on equal length the first row in table order stays.
        if ((path.starts_with(folder) || withSlash == folder) && folder.size() > bestLength) {
            best = layer;
            bestLength = folder.size();
        }
    }
    return best;
}

// Keeps the first two path segments: "src/gfx/a/B.h" gives "src/gfx", while "server/X.h", with
// only one slash, is returned whole.
std::string LayerRules::folderOf(std::string_view path) {
    size_t first = path.find('/');
    if (first == std::string_view::npos) return std::string(path);
    size_t second = path.find('/', first + 1);
    if (second == std::string_view::npos) return std::string(path);
    return std::string(path.substr(0, second));
}

bool LayerRules::mayUse(std::string_view from, std::string_view to) const {
    // A layer may always use itself, even one without a row.
    if (from == to) return true;
    auto it = closure_.find(from);
    return it != closure_.end() && it->second.contains(std::string(to));
}

bool LayerRules::mayLink(std::string_view from, std::string_view to) const {
    if (from == to) return true;
    // A run-time only layer may be included by those allowed to use it but is never linked, except
    // by itself.
    return !runTimeOnly_.contains(to) && mayUse(from, to);
}

std::string LayerRules::describeUses(std::string_view layer) const {
    auto it = closure_.find(layer);
    // An unknown layer and a layer that uses nothing read the same.
    if (it == closure_.end() || it->second.empty()) return "nothing of ours";
    // In table order, so the message reads like the table.
    std::vector<std::string> names;
    for (const std::string& name : order_) {
        if (it->second.contains(name)) names.push_back(name);
    }
    return join(names, ", ");
}

const SystemHeaderRow* LayerRules::systemHeaderRule(std::string_view header) const {
    for (const SystemHeaderRow& row : systemHeaders_) {
        // The first prefix that matches, in table order, wins.
        if (header.starts_with(row.prefix)) return &row;
    }
    return nullptr;
}

bool LayerRules::mayIncludeSystem(std::string_view layer, const SystemHeaderRow& rule) const {
    // allowedIn is a space-separated list of layer names, matched exactly.
    std::vector<std::string> allowed = splitWords(rule.allowedIn);
    return std::find(allowed.begin(), allowed.end(), layer) != allowed.end();
}

}  // namespace zembla::layers
