// A window: a rectangle in a tree of windows, with z-order among its
// siblings, visibility, an enabled flag, an optional outline (ShapeMask) and
// virtual handlers for painting, input, timers, commands and messages.
//
// Windows are owned by whoever declares them (dialogs keep their controls as
// members). create() puts a window into the tree under its parent; destroy()
// (or the destructor) takes it and its children out. Coordinates of rect()
// are relative to the parent; the desktop's children are top-level windows.
// A class that needs onDestroy should call destroy() in its own destructor:
// by the time Window's destructor runs, the derived handlers are gone.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/Geometry.h"
#include "platform/InputEvents.h"
#include "platform/PaintContext.h"
#include "platform/ShapeMask.h"
#include "platform/WindowMessage.h"

namespace zembla {

class CPage;
class WindowManager;

class Window {
  public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creates the window on top of its siblings. False when it already exists
    // or the parent does not.
    bool create(Window& parent, const Rect& rect, bool visible = true, int controlId = 0);
    // Destroys the children, then the window (onDestroy runs first). Timers,
    // focus, capture and queued messages of the window go with it.
    void destroy();

    bool exists() const { return manager_ != nullptr; }
    WindowHandle handle() const { return handle_; }
    WindowManager* manager() const { return manager_; }
    Window* parent() const { return parent_; }
    const std::vector<Window*>& children() const { return children_; }  // bottom first
    Window* topLevel();  // the ancestor just below the desktop (or this)
    int controlId() const { return controlId_; }
    bool isAncestorOf(const Window* w) const;

    // --- Geometry and state --------------------------------------------------
    Rect rect() const { return rect_; }
    Rect screenRect() const;  // on the page
    Point toLocal(Point page) const;
    void move(const Rect& rect);
    void moveTo(int x, int y) { move(Rect::ofSize(x, y, rect_.width(), rect_.height())); }
    void show(bool visible);
    bool isVisible() const { return visible_; }
    bool isShown() const;  // this and every ancestor visible
    void enable(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isEnabledDeep() const;
    void bringToTop();
    void sendToBottom();

    // The outline; pixels outside it are neither drawn nor hit.
    void setShape(ShapeMask shape);
    void clearShape();
    const ShapeMask* shape() const { return hasShape_ ? &shape_ : nullptr; }
    bool containsLocal(Point local) const;

    // --- Painting ------------------------------------------------------------
    void invalidate();
    void invalidate(const Rect& local);
    // Draws what is invalid now, without waiting for the loop.
    void updateNow();

    // --- Focus, capture, dragging ---------------------------------------
    void setFocus();
    bool hasFocus() const;
    void setCapture();
    void releaseCapture();
    bool hasCapture() const;
    // Moves this window's top-level window with the mouse until the left
    // button is released: a skinned dialog is dragged by its background.
    // The host frame moves the program's own window on the screen instead.
    void beginDrag(const MouseEvent& press);
    // A top-level window that stands for the program's window on the screen
    // (the main window filling the page): dragging it drags that window, so
    // what it shows stays where it is on the page.
    void setHostFrame(bool on) { hostFrame_ = on; }
    bool isHostFrame() const { return hostFrame_; }

    // --- Timers and messages -------------------------------------------------
    void setTimer(uint32_t id, uint32_t intervalMs);
    bool killTimer(uint32_t id);
    void postMessage(uint32_t id, uintptr_t wparam = 0, intptr_t lparam = 0);
    intptr_t sendMessage(uint32_t id, uintptr_t wparam = 0, intptr_t lparam = 0);
    // Sends kMsgCommand with this window's control id and a notify code to the parent.
    void notifyParent(int notifyCode = 0);

    // Routes a message to the handlers below (the window manager calls this).
    intptr_t handleMessage(const WindowMessage& m);

    // --- Handlers ------------------------------------------------------------
    virtual void onCreate() {}
    virtual void onDestroy() {}
    virtual void onPaint(PaintContext& ctx) {}
    virtual void onMouseDown(const MouseEvent& e) {}
    virtual void onMouseUp(const MouseEvent& e) {}
    virtual void onMouseMove(const MouseEvent& e) {}
    virtual void onMouseLeave() {}
    virtual void onMouseWheel(const MouseEvent& e) {}
    // By default a second press counts as a plain press.
    virtual void onDoubleClick(const MouseEvent& e) { onMouseDown(e); }
    // Key handlers return whether they used the key; unused keys go to the parent.
    virtual bool onKeyDown(const KeyEvent& e) { return false; }
    virtual bool onKeyUp(const KeyEvent& e) { return false; }
    virtual void onTextInput(const char* utf8) {}
    // The composition being typed (not yet committed); empty when it ends.
    virtual void onTextEditing(const char* utf8, int cursor, int selectionLength) {}
    virtual void onTimer(uint32_t id) {}
    virtual void onCommand(int id, int notifyCode, Window* from) {}
    virtual void onFocusChange(bool gained, Window* other) {}
    virtual void onShow(bool visible) {}
    virtual void onMoved() {}
    virtual void onClose() {}
    // Every other message; the result goes back to a sender.
    virtual intptr_t onMessage(const WindowMessage& m) { return 0; }

  private:
    friend class WindowManager;
    friend class Compositor;
    void attachRoot(WindowManager& manager, const Rect& rect);
    void detachFromParent();

    WindowManager* manager_ = nullptr;
    WindowHandle handle_ = kNoWindow;
    Window* parent_ = nullptr;
    std::vector<Window*> children_;
    Rect rect_;
    int controlId_ = 0;
    bool visible_ = false;
    bool enabled_ = true;
    bool hasShape_ = false;
    bool hostFrame_ = false;
    ShapeMask shape_;
    std::unique_ptr<CPage> backing_;  // shaped windows compose through it
};

}  // namespace zembla
