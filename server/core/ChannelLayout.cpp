/*
 * Builds a channel layout from a built-in table or from the text of a layout file. load reads the
 * whole file and hands it to parse. parse feeds each line to addLine on a scratch layout, then
 * requires that every channel names a defined group and that at least one channel exists. Only
 * then does it move the result into out, so a failed load leaves out unchanged. group and channel
 * are first-match linear searches; addLine uses them for its duplicate checks.
 */
#include "core/ChannelLayout.h"

#include <fstream>
#include <sstream>

namespace zembla {

// Fields are id, server, min level, max level and name; server is stored 0-based here, so group 1
// runs on game server 1 and groups 2 and 3 on game server 2. Group 2 takes levels 1 to 10 and
// group 3 levels 11 to 50.
ChannelLayout ChannelLayout::defaults() {
    ChannelLayout l;
    l.groups_ = {
        {1, 0, 1, 50, "자유"},
        {2, 1, 1, 10, "초보"},
        {3, 1, 11, 50, "고수"},
    };
    // Fields are group, number, capacity and the maintenance flag: six channels of 100 places,
    // none in maintenance.
    l.channels_ = {
        {1, 1, 100, false}, {1, 2, 100, false}, {1, 3, 100, false},
        {2, 1, 100, false}, {2, 2, 100, false}, {3, 1, 100, false},
    };
    return l;
}

bool ChannelLayout::load(const std::string& path, ChannelLayout& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the channel file " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), out, error);
}

bool ChannelLayout::parse(const std::string& text, ChannelLayout& out, std::string& error) {
    ChannelLayout l;
    std::istringstream lines(text);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
        if (!l.addLine(line, error)) {
            error = "line " + std::to_string(n) + ": " + error;
            return false;
        }
    }
    // This check runs after all lines are read, so a channel line may come before the group line
    // it names.
    for (const ChannelConfig& c : l.channels_) {
        if (!l.group(c.group)) {
            error = "channel " + std::to_string(c.number) + " names group " + std::to_string(c.group) +
                    ", which is not defined";
            return false;
        }
    }
    // A file holding only groups, comments or blank lines is refused.
    if (l.channels_.empty()) {
        error = "no channels";
        return false;
    }
    out = std::move(l);
    return true;
}

bool ChannelLayout::addLine(const std::string& raw, std::string& error) {
    // Everything from the first '#' is dropped, so no group name can contain '#'.
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream in(line);
    std::string word;
    // A blank or comment-only line is accepted and adds nothing.
    if (!(in >> word)) return true;
    if (word == "group") {
        GroupConfig g;
        int server = 0;
        // Server must be 1 or 2, the minimum level at least 1, and the maximum no lower than the
        // minimum; "group 4 2 5 3 x" fails on the level range.
        if (!(in >> g.id >> server >> g.minLevel >> g.maxLevel) || server < 1 || server > 2 ||
            g.minLevel < 1 || g.maxLevel < g.minLevel) {
            error = "expected: group <id> <server 1|2> <min level> <max level> <name>";
            return false;
        }
        // The name is the rest of the line after the numbers, so it may contain spaces.
        std::getline(in >> std::ws, g.name);
        // group() searches only the groups added so far, which catches a repeated id.
        if (g.name.empty() || group(g.id)) {
            error = "a group needs a name and an id of its own";
            return false;
        }
        // The file counts servers from 1 and the struct from 0, so "server 2" is stored as 1.
        g.server = server - 1;
        groups_.push_back(g);
        return true;
    }
    if (word == "channel") {
        ChannelConfig c;
        std::string flag;
        if (!(in >> c.group >> c.number >> c.capacity) || c.number < 0 || c.capacity < 0) {
            error = "expected: channel <group id> <number> <capacity> [maintenance]";
            return false;
        }
        if (in >> flag) {
            if (flag != "maintenance") {
                error = "unknown channel flag " + flag;
                return false;
            }
            c.maintenance = true;
        }
        // Only the pair of group and number must be unique; two groups may each have a channel 1.
        if (channel(c.group, c.number)) {
            error = "channel defined twice";
            return false;
        }
        channels_.push_back(c);
        return true;
    }
    error = "unknown word " + word;
    return false;
}

const GroupConfig* ChannelLayout::group(int id) const {
    for (const GroupConfig& g : groups_)
        if (g.id == id) return &g;
    return nullptr;
}

const ChannelConfig* ChannelLayout::channel(int group, int number) const {
    for (const ChannelConfig& c : channels_)
        if (c.group == group && c.number == number) return &c;
    return nullptr;
}

// A group that is not defined gives "?" as its name: group 9, channel 2 gives "?-2".
std::string ChannelLayout::channelName(int groupId, int number) const {
    const GroupConfig* g = group(groupId);
    return (g ? g->name : std::string("?")) + "-" + std::to_string(number);
}

}  // namespace zembla
