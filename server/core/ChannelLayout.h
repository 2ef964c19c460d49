// The configured channel groups and channels: which game server hosts each
// group, which levels may enter it, and each channel's capacity and
// maintenance flag. Read from a small text file or built in.
//
// File format, one item a line, '#' starts a comment:
//   group   <id> <server 1|2> <min level> <max level> <name>
//   channel <group id> <number> <capacity> [maintenance]
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zembla {

struct GroupConfig {
    int16_t id = 0;
    int server = 0;  // 0 = game server 1, 1 = game server 2
    int minLevel = 1;
    int maxLevel = 50;
    std::string name;  // UTF-8
};

struct ChannelConfig {
    int16_t group = 0;
    int16_t number = 0;
    int capacity = 0;
    bool maintenance = false;
};

class ChannelLayout {
  public:
    static ChannelLayout defaults();
    // False with a message naming the line when the file cannot be used.
    static bool load(const std::string& path, ChannelLayout& out, std::string& error);
    // Reads the text of a layout file (load's parser).
    static bool parse(const std::string& text, ChannelLayout& out, std::string& error);

    const std::vector<GroupConfig>& groups() const { return groups_; }
    const std::vector<ChannelConfig>& channels() const { return channels_; }
    const GroupConfig* group(int id) const;
    const ChannelConfig* channel(int group, int number) const;
    // "<group name>-<number>"
    std::string channelName(int group, int number) const;

  private:
    bool addLine(const std::string& line, std::string& error);

    std::vector<GroupConfig> groups_;
    std::vector<ChannelConfig> channels_;
};

}  // namespace zembla
