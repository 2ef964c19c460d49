// The intro animation, shown once after the first log-in: a top-level window
// of 1024 x 768 over the lobby that plays animation 0 of ".\data\Intro.spr"
// with the jingle ".\sound\Intro.wav", the mouse cursor hidden, in a modal
// loop of its own.
//
// Every paint draws the animation for the time since the start (without
// looping) into the window's own 16-bit page, then the skip hint (frame 140)
// at (5, 5), and copies the page to the window. Once the time reaches the
// animation's length the window is "finished": nothing more is drawn, and the
// 50 ms timer 1003, which repaints until then, ends the intro. A left click
// ends it at any time. The end stops the jingle, shows the cursor again and
// ends the modal loop; the window then hides and destroys itself.
//
// The timer looks at the time as well as the paint does, so an intro whose
// window is never painted still ends when its time is up instead of holding
// the program, cursor hidden, in its loop.
//
// A window that cannot be created or a sprite file that cannot be read ends
// the intro at once, without sound and without a window left behind.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "gfx/CPage.h"
#include "gfx/xSprite.h"
#include "platform/EventLoop.h"
#include "platform/Window.h"

namespace zembla {

class PathTranslator;
class Presenter;
class WindowManager;

// Where the intro's jingle goes; the sound manager plays it.
class IntroSound {
  public:
    virtual ~IntroSound() = default;
    // Starts the file (a program path such as ".\sound\Intro.wav") and returns at once.
    virtual void play(std::string_view path) = 0;
    virtual void stop() = 0;
};

class CIntroWnd : public Window {
  public:
    static constexpr int kWidth = 1024, kHeight = 768;
    static constexpr uint32_t kTimerId = 1003;
    static constexpr uint32_t kTimerMs = 50;
    static constexpr int kAnimation = 0;
    static constexpr int kHintFrame = 140;
    static constexpr int kHintX = 5, kHintY = 5;
    static constexpr const char* kSpriteFile = ".\\data\\Intro.spr";
    static constexpr const char* kSoundFile = ".\\sound\\Intro.wav";

    struct Options {
        Rect over;                        // the lobby's rectangle; empty: where full screen put it
        bool fullScreen = false;          // the log-in path shows it in window mode
        Presenter* display = nullptr;     // full screen and the cursor; none leaves both alone
        IntroSound* sound = nullptr;      // none: silent
        std::function<uint32_t()> clock;  // milliseconds; timeGetTime when empty
        PathTranslator* paths = nullptr;  // the program folder's when empty
    };

    CIntroWnd() = default;
    ~CIntroWnd() override;

    // The whole intro: returns when it has ended.
    static void run(WindowManager& windows, const Options& options);

    // The two halves of run. open creates, loads and places the window,
    // starts the jingle and the timer and hides the cursor; false when the
    // intro ended at once. runModal then runs the loop to the end and takes
    // the window away.
    bool open(WindowManager& windows, const Options& options);
    void runModal();

    bool finished() const { return finished_; }
    uint32_t length() const { return length_; }
    const CPage& page() const { return page_; }

    void onPaint(PaintContext& ctx) override;
    void onTimer(uint32_t id) override;
    void onMouseDown(const MouseEvent& e) override;

  private:
    uint32_t now() const;
    uint32_t elapsed() const;
    void place(const Options& options);
    void end();

    Options options_;
    xSprite sprite_;
    CPage page_;
    uint32_t startTime_ = 0;
    uint32_t length_ = 0;
    bool finished_ = false;
    bool ended_ = false;
    ModalState modal_;
};

}  // namespace zembla
