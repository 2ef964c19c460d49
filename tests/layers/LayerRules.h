// The layer table read once: which layer a path belongs to and which layers,
// system headers and libraries it may use.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "layers/LayerTable.h"

namespace zembla::layers {

class LayerRules {
  public:
    LayerRules(std::span<const LayerRow> layers, std::span<const std::string_view> runTimeOnly,
               std::span<const SystemHeaderRow> systemHeaders);
    // The project's own table.
    static const LayerRules& standard();

    // Names in the table's use lists that are not layers, and use cycles.
    const std::vector<std::string>& tableErrors() const { return tableErrors_; }

    // True when the path (relative to the project, '/'-separated) lies in a
    // folder whose code is layered.
    static bool isLayered(std::string_view path);
    // The layer of a file or folder path, or nothing when no row matches.
    std::optional<std::string> layerOf(std::string_view path) const;
    // The unlisted folder a layered path without a layer belongs to
    // ("src/sound" for "src/sound/Mixer.cpp").
    static std::string folderOf(std::string_view path);

    bool mayUse(std::string_view from, std::string_view to) const;
    bool mayLink(std::string_view from, std::string_view to) const;
    // What a layer may use, for messages: "platform, gfx" or "nothing of ours".
    std::string describeUses(std::string_view layer) const;

    // The rule a system header falls under, if any.
    const SystemHeaderRow* systemHeaderRule(std::string_view header) const;
    bool mayIncludeSystem(std::string_view layer, const SystemHeaderRow& rule) const;

  private:
    void close(const std::string& layer, std::vector<std::string>& stack);

    std::vector<std::string> order_;
    std::map<std::string, std::vector<std::string>, std::less<>> direct_;
    std::map<std::string, std::set<std::string>, std::less<>> closure_;
    std::set<std::string, std::less<>> runTimeOnly_;
    std::span<const SystemHeaderRow> systemHeaders_;
    std::vector<std::string> tableErrors_;
};

// Splits a space-separated list.
std::vector<std::string> splitWords(std::string_view text);

}  // namespace zembla::layers
