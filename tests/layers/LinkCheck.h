// The link graph the configure step writes (one line per target: name, type,
// source folder, direct link libraries) and its check against the layer table:
// no target of ours links a layer its own layer may not use, no target whose
// layer may not use platform reaches SDL by any path, and model_tests reaches
// no SDL at all.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "layers/LayerRules.h"

namespace zembla::layers {

struct LinkTarget {
    std::string type;
    std::string folder;  // relative to the project; "-" for imported targets
    std::vector<std::string> links;
};

class LinkGraph {
  public:
    // Reads the written graph; malformed lines are reported by errors().
    static LinkGraph parse(std::string_view text);

    const std::map<std::string, LinkTarget, std::less<>>& targets() const { return targets_; }
    const std::vector<std::string>& errors() const { return errors_; }

    // The shortest chain of links from start to a library whose name matches,
    // start first; empty when none is reached.
    std::vector<std::string> pathTo(const std::string& start,
                                    const std::function<bool(std::string_view)>& matches) const;

  private:
    std::map<std::string, LinkTarget, std::less<>> targets_;
    std::vector<std::string> errors_;
};

// True for SDL itself under any name it is linked by (PkgConfig::SDL2,
// SDL2::SDL2, -lSDL2, a path to libSDL2).
bool isSdl(std::string_view library);

class LinkCheck {
  public:
    explicit LinkCheck(const LayerRules& rules) : rules_(rules) {}

    // Every problem of the graph, one line each.
    std::vector<std::string> run(const LinkGraph& graph) const;
    // The problem of a test binary that must run without SDL, if any.
    std::vector<std::string> checkSdlFree(const LinkGraph& graph, const std::string& target) const;

  private:
    const LayerRules& rules_;
};

}  // namespace zembla::layers
