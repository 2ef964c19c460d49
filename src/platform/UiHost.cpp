#include "platform/UiHost.h"

#include <SDL.h>

#include "platform/Compositor.h"

namespace zembla {

UiHost::UiHost() {
    page_.create(Presenter::kWidth, Presenter::kHeight);
    loop_.setEventSink([this](const SDL_Event& e) { handleEvent(e); });
    loop_.setIdleHook([this] { paintNow(); });
    windows_.setTextInputHook([this](bool on, const Rect& caret) { onTextInput(on, caret); });
    windows_.setPaintHook([this] { paintNow(); });
    windows_.setHostDragHook([this](WindowManager::HostDrag step) {
        if (step == WindowManager::HostDrag::Begin)
            presenter_.beginWindowDrag();
        else if (step == WindowManager::HostDrag::Follow)
            presenter_.followWindowDrag();
    });
}

UiHost::~UiHost() {
    loop_.setIdleHook(nullptr);
    loop_.setEventSink(nullptr);
    windows_.setPaintHook(nullptr);
    windows_.setHostDragHook(nullptr);
    windows_.desktop().destroy();
    presenter_.close();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool UiHost::start(const Options& options) {
    if (!videoStarted_) {
        // A click on the window while another program has the focus both
        // activates it and acts, as players expect; SDL would drop a click
        // that arrives within a few milliseconds of the focus.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // The program ends on SIGTERM, SIGINT and SIGHUP its own way (EndSignals);
        // SDL would turn them into the close box's event.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = SDL_GetError();
            return false;
        }
        videoStarted_ = true;
        // SDL starts text input with the video; the program turns it on only
        // while an edit control has the focus.
        SDL_StopTextInput();
    }
    if (options.openWindow && !presenter_.open(options.title, options.zoom)) {
        error_ = presenter_.lastError();
        return false;
    }
    windows_.invalidate(windows_.desktop().rect());
    return true;
}

void UiHost::paintNow() {
    if (!windows_.needsPaint()) return;
    const Rect dirty = windows_.takeDirty();
    Compositor::compose(windows_, page_, dirty);
    ++frames_;
    if (presenter_.isOpen()) presenter_.present(page_, dirty);
}

Point UiHost::toPage(int x, int y) const {
    return presenter_.isOpen() ? presenter_.windowToPage(x, y) : Point{x, y};
}

bool UiHost::textInputActive() const {
    return SDL_IsTextInputActive();
}

void UiHost::onTextInput(bool on, const Rect& caret) {
    if (on != imeOn_) {
        imeOn_ = on;
        if (on)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    // The input method moves its window on every call; only tell it about real moves.
    if (on && !(caret == imeRect_)) {
        imeRect_ = caret;
        Rect w = presenter_.isOpen() ? presenter_.pageToWindow(caret) : caret;
        SDL_Rect r{w.left, w.top, w.width(), w.height()};
        SDL_SetTextInputRect(&r);
    }
}

void UiHost::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            windows_.mouseMove(toPage(e.motion.x, e.motion.y), e.motion.state,
                               static_cast<uint16_t>(SDL_GetModState()));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            windows_.mouseButton(toPage(e.button.x, e.button.y), e.button.button,
                                 e.type == SDL_MOUSEBUTTONDOWN, e.button.clicks,
                                 static_cast<uint16_t>(SDL_GetModState()));
            break;
        case SDL_MOUSEWHEEL: {
            const int sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
            windows_.mouseWheel(e.wheel.x * sign, e.wheel.y * sign, static_cast<uint16_t>(SDL_GetModState()));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyEvent k{e.key.keysym.sym, e.key.keysym.scancode, e.key.keysym.mod, e.key.repeat != 0};
            if (e.type == SDL_KEYDOWN)
                windows_.keyDown(k);
            else
                windows_.keyUp(k);
            break;
        }
        case SDL_TEXTINPUT:
            windows_.textInput(e.text.text);
            break;
        case SDL_TEXTEDITING:
            windows_.textEditing(e.edit.text, e.edit.start, e.edit.length);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED)
                windows_.invalidate(windows_.desktop().rect());
            break;
        case SDL_QUIT:  // the close box and Alt+F4 of the one window arrive as this

            if (onClose_)
                onClose_();
            else
                loop_.quit(0);
            break;
        default:
            break;
    }
}

}  // namespace zembla
