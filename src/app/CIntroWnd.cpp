/*
 * Runs the intro as one modal window. open prepares the window, sprite, timer, jingle and hidden
 * cursor; runModal runs the loop until end is called by the timer or a left click, then takes the
 * window down. The time shown comes from now(), an injected clock or timeGetTime, counted from
 * startTime_. Paint and timer both compare it with length_, so either can finish the intro. ended_
 * guards end, so it may be called more than once.
 */
#include "app/CIntroWnd.h"

#include "platform/Clock.h"
#include "platform/PathTranslator.h"
#include "platform/Presenter.h"
#include "platform/WindowManager.h"

namespace zembla {

CIntroWnd::~CIntroWnd() {
    destroy();
}

void CIntroWnd::run(WindowManager& windows, const Options& options) {
    // The intro lives on this stack frame, so run returns only after runModal has destroyed the
    // window.
    CIntroWnd intro;
    if (intro.open(windows, options)) intro.runModal();
}

bool CIntroWnd::open(WindowManager& windows, const Options& options) {
    options_ = options;
    modal_ = ModalState{};
    // Resets all run state, so an object that has run before can open again.
    finished_ = ended_ = false;
    if (!create(windows.desktop(), Rect::ofSize(0, 0, kWidth, kHeight), false)) return false;
    PathTranslator& paths = options_.paths ? *options_.paths : PathTranslator::instance();
    if (!sprite_.load(paths.translate(kSpriteFile)) || !page_.create(kWidth, kHeight)) {
        destroy();
        return false;
    }
    length_ = animationLength(sprite_, kAnimation);
    setTimer(kTimerId, kTimerMs);
    // Taken after the sprite has loaded, so the loading time does not eat into the animation.
    startTime_ = now();
    place(options_);
    show(true);
    bringToTop();
    if (options_.sound) options_.sound->play(kSoundFile);
    if (options_.display) options_.display->showCursor(false);
    return true;
}

void CIntroWnd::place(const Options& options) {
    if (options.fullScreen && options.display) {
        // Covers the display when it switches to 1024 x 768, else sits in its middle.
        if (options.display->setFullscreen(true)) {
            moveTo(0, 0);
        } else {
            const Rect desk = manager()->desktop().rect();
            // Centres on the desktop: on a 1280 x 1024 desktop at (0, 0) the window goes to (128,
            // 128).
            moveTo(desk.left + (desk.width() - kWidth) / 2, desk.top + (desk.height() - kHeight) / 2);
        }
    }
    // A given lobby rectangle overrides the full-screen placement.
    if (!options.over.empty()) move(options.over);
}

void CIntroWnd::runModal() {
    if (!exists()) return;
    // An intro that ended before the loop started skips the loop.
    if (!ended_) manager()->runModal(*this, modal_);
    end();  // the program quit under the intro: the cursor comes back all the same
    show(false);
    destroy();
}

uint32_t CIntroWnd::now() const {
    return options_.clock ? options_.clock() : timeGetTime();
}

uint32_t CIntroWnd::elapsed() const {
    // Either way round: a clock that went back counts as far as one that went on.
    const auto d = static_cast<int32_t>(now() - startTime_);
    // Example: started at 1000 with the clock now at 900, d is -100 and the elapsed time is 100.
    return d < 0 ? 0u - static_cast<uint32_t>(d) : static_cast<uint32_t>(d);
}

void CIntroWnd::onPaint(PaintContext& ctx) {
    const uint32_t t = elapsed();
    if (t < length_) {
        page_.drawAnimation(0, 0, &sprite_, kAnimation, t, false, 0, 31, 0);
        page_.drawFrame(kHintX, kHintY, &sprite_, kHintFrame, 0, 31);
    } else {
        finished_ = true;
    }
    ctx.page.blitPage(ctx.bounds.left, ctx.bounds.top, page_);
}

void CIntroWnd::onTimer(uint32_t id) {
    if (id != kTimerId) return;
    if (elapsed() >= length_) finished_ = true;
    if (finished_)
        end();
    else
        invalidate();
}

void CIntroWnd::onMouseDown(const MouseEvent& e) {
    if (e.button == kButtonLeft) end();
}

void CIntroWnd::end() {
    if (ended_) return;
    ended_ = true;
    killTimer(kTimerId);
    if (options_.sound) options_.sound->stop();
    if (options_.display) options_.display->showCursor(true);
    EventLoop::endModal(modal_, 0);
}

}  // namespace zembla
