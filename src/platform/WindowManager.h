// The window tree's owner: the desktop (the root, one page in size), the
// handle table, focus, mouse capture, dragging, modal input and the invalid
// (dirty) part of the page. Input arrives here in page coordinates and goes
// to the window that should have it.
//
// No SDL here: the UI host turns SDL events into these calls, and tests make
// them directly.
#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/InputEvents.h"
#include "platform/Window.h"

namespace zembla {

class EventLoop;
struct ModalState;

class WindowManager {
  public:
    // The text-input hook: on/off and the caret rectangle on the page.
    using TextInputHook = std::function<void(bool on, const Rect& caret)>;
    // Composes and shows what is invalid now (the UI host).
    using PaintHook = std::function<void()>;
    // Moves the program's window on the screen while a host frame is dragged
    // (the UI host): Begin at the press, Follow on every move, End at the release.
    enum class HostDrag { Begin, Follow, End };
    using HostDragHook = std::function<void(HostDrag)>;

    explicit WindowManager(EventLoop& loop, int width = 1024, int height = 768);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    Window& desktop() { return desktop_; }
    EventLoop& loop() { return loop_; }
    Window* find(WindowHandle handle) const;
    // Hands the message to the window's handlers; 0 for a window that is gone.
    intptr_t dispatch(WindowHandle handle, const WindowMessage& m);

    // The deepest visible window under the point, by z-order and outline;
    // none over the bare desktop.
    Window* hitTest(Point page) const;

    // --- Input (page coordinates) -----------------------------------------
    void mouseMove(Point page, uint32_t buttons, uint16_t mods = 0);
    void mouseButton(Point page, int button, bool down, int clicks = 1, uint16_t mods = 0);
    void mouseWheel(int dx, int dy, uint16_t mods = 0);
    void keyDown(const KeyEvent& e);
    void keyUp(const KeyEvent& e);
    void textInput(const char* utf8);
    void textEditing(const char* utf8, int cursor, int selectionLength);
    Point mousePosition() const { return mouse_; }

    // --- Focus and capture --------------------------------------------------
    Window* focus() const { return focus_; }
    void setFocus(Window* w);
    Window* capture() const { return capture_; }
    void setCapture(Window* w);
    void releaseCapture();
    void beginDrag(Window& topLevel, Point page);
    bool dragging() const { return drag_ != nullptr || hostDrag_ != nullptr; }
    void setHostDragHook(HostDragHook hook) { hostDragHook_ = std::move(hook); }

    // --- Modal windows --------------------------------------------------------
    // Runs a nested loop in which only `dialog` and its children get input;
    // returns the code given to endModal, or EventLoop::kQuitCode.
    int runModal(Window& dialog, ModalState& state);
    Window* modalRoot() const { return modal_.empty() ? nullptr : modal_.back(); }

    // --- Text input -----------------------------------------------------------
    void setTextInputHook(TextInputHook hook) { textHook_ = std::move(hook); }
    // Edit controls call this when they gain or lose the focus and when the caret moves.
    void setTextInput(bool on, const Rect& caret = {});

    // --- Painting ------------------------------------------------------------
    void setPaintHook(PaintHook hook) { paintHook_ = std::move(hook); }
    // Paints at once instead of after the current round of the loop: a
    // progress window updated during a long task on the UI thread.
    void paintNow() {
        if (paintHook_) paintHook_();
    }
    void invalidate(const Rect& page);
    bool needsPaint() const { return !dirty_.empty(); }
    Rect dirty() const { return dirty_; }
    Rect takeDirty();

  private:
    friend class Window;
    class Desktop : public Window {
        void onPaint(PaintContext& ctx) override;
    };

    WindowHandle registerWindow(Window* w);
    void windowDestroyed(Window* w);
    void windowHidden(Window* w);
    bool acceptsInput(const Window* w) const;
    Window* mouseTarget(Point page) const;
    MouseEvent makeEvent(const Window& w, Point page) const;
    void updateHover(Window* w);
    void endHostDrag();
    template <class Handler>
    void routeKey(Handler handler);

    EventLoop& loop_;
    Desktop desktop_;
    std::unordered_map<WindowHandle, Window*> windows_;
    WindowHandle nextHandle_ = 1;
    Window* focus_ = nullptr;
    Window* capture_ = nullptr;
    Window* hover_ = nullptr;
    Window* drag_ = nullptr;
    Window* hostDrag_ = nullptr;  // the host frame being dragged
    Point dragGrab_;
    Point mouse_;
    uint32_t buttons_ = 0;
    std::vector<Window*> modal_;
    Rect dirty_;
    TextInputHook textHook_;
    PaintHook paintHook_;
    HostDragHook hostDragHook_;
};

}  // namespace zembla
