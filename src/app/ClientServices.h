// ClientServices: the services the whole client shares, built once by the
// program's entry point and handed down — the shared sprites, the sound
// manager, the web component, where messages go, the chat word filter, the
// avatar display module, the
// announcement windows, the clock and the random source of the models, and
// the display's hooks. Every pointer left null gets the main window's null
// version (silent, no web, sprites and filter of its own, a steady clock, a
// fixed seed), which is what the tests use.
#pragma once

#include <functional>
#include <string_view>

#include "app/ShellActions.h"
#include "app/ShellServices.h"
#include "gfx/Geometry.h"

namespace zembla {

class AvatarLibrary;
class ChatReportLog;
class ChatFilter;
class MessageSink;
class SeededRandom;
class SharedSprites;
class TickClock;

struct ClientServices {
    SharedSprites* sprites = nullptr;
    SoundService* sound = nullptr;
    PortalWeb* web = nullptr;
    // Where connections open and messages go (default: the socket table).
    MessageSink* sink = nullptr;
    ChatFilter* chatFilter = nullptr;
    // The avatar display module, loaded by the start.
    AvatarLibrary* avatar = nullptr;
    AnnouncementService* announcements = nullptr;
    // The models' clock and random source.
    TickClock* clock = nullptr;
    SeededRandom* random = nullptr;
    // The one chat history kept for bad-user reports.
    ChatReportLog* reportLog = nullptr;

    // The display. Runs the intro animation over the lobby's rectangle
    // (window mode) and returns when it has finished; nothing by default.
    std::function<void(const Rect& over)> playIntro;
    // Shows the window's title where the desktop shows it (the program's one window).
    std::function<void(std::string_view title)> setWindowTitle;
    // Called with the message of every window that the start shows
    // (tests read them; the default shows the message box).
    std::function<void(std::string_view text, std::string_view caption, MessageIcon icon)> messageBox;
};

}  // namespace zembla
