/*
 * Routes input given in page coordinates to the windows in a handle table, keeping focus, capture,
 * hover, both kinds of drag and a modal stack as raw pointers. windowDestroyed and windowHidden
 * clear those pointers when a window goes away or hides. Mouse input goes to the capture window or
 * the deepest window hit, and only if acceptsInput passes it. Keys go to the focus and then up
 * through its parents. Invalid areas gather into one rectangle, clipped to the desktop, until
 * takeDirty hands it out.
 */
#include "platform/WindowManager.h"

#include "gfx/CPage.h"
#include "platform/EventLoop.h"

namespace zembla {

void WindowManager::Desktop::onPaint(PaintContext& ctx) {
    // fillRect is given the last column and row of the clip, hence the - 1 on right and bottom.
    ctx.page.fillRect(ctx.clip.left, ctx.clip.top, ctx.clip.right - 1, ctx.clip.bottom - 1, 0);
}

WindowManager::WindowManager(EventLoop& loop, int width, int height) : loop_(loop) {
    desktop_.attachRoot(*this, Rect::ofSize(0, 0, width, height));
    // The lambda keeps `this`, so the destructor clears the dispatcher again.
    loop_.setDispatcher([this](WindowHandle h, const WindowMessage& m) { return dispatch(h, m); });
    // Marks the whole desktop dirty, so the first paint covers everything.
    invalidate(desktop_.rect());
}

WindowManager::~WindowManager() {
    // The desktop is destroyed while the loop still has this dispatcher and the timers, since each
    // windowDestroyed calls loop_.killTimers.
    desktop_.destroy();
    loop_.setDispatcher(nullptr);
}

WindowHandle WindowManager::registerWindow(Window* w) {
    // Handles are not reused while the program runs (2^32 creations).
    WindowHandle h = nextHandle_++;
    // The counter wraps from 0xFFFFFFFF to kNoWindow (0); skipping to 1 keeps 0 meaning "no
    // window".
    if (nextHandle_ == kNoWindow) nextHandle_ = 1;
    windows_[h] = w;
    return h;
}

void WindowManager::windowDestroyed(Window* w) {
    // After the erase, dispatch finds no window for this handle and drops any message still queued
    // for it.
    windows_.erase(w->handle());
    loop_.killTimers(w->handle());
    if (focus_ == w) focus_ = nullptr;
    if (capture_ == w) capture_ = nullptr;
    if (hover_ == w) hover_ = nullptr;
    if (drag_ == w) drag_ = nullptr;
    if (hostDrag_ == w) endHostDrag();
    // Modal entries are nulled, not erased, so runModal's pop_back still matches its push. A null
    // top makes modalRoot null and lifts the input restriction.
    for (Window*& m : modal_) {
        if (m == w) m = nullptr;
    }
}

// Clears every pointer inside w's subtree. The focus goes last, so focus-change handlers run with
// capture and drags already cleared.
void WindowManager::windowHidden(Window* w) {
    if (capture_ && w->isAncestorOf(capture_)) releaseCapture();
    if (hover_ && w->isAncestorOf(hover_)) hover_ = nullptr;
    if (drag_ && w->isAncestorOf(drag_)) drag_ = nullptr;
    if (hostDrag_ && w->isAncestorOf(hostDrag_)) endHostDrag();
    if (focus_ && w->isAncestorOf(focus_)) setFocus(nullptr);
}

Window* WindowManager::find(WindowHandle handle) const {
    auto it = windows_.find(handle);
    return it == windows_.end() ? nullptr : it->second;
}

intptr_t WindowManager::dispatch(WindowHandle handle, const WindowMessage& m) {
    Window* w = find(handle);
    return w ? w->handleMessage(m) : 0;
}

// --- Hit testing ---------------------------------------------------------------

namespace {

// Goes through the children from last to first, so a later (upper) child wins. It returns the
// deepest visible hit. Example: a child at (10,20) gets the point (15,25) as (5,5).
Window* hitChild(const Window& parent, Point local) {
    const auto& kids = parent.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        Window* c = *it;
        if (!c->isVisible()) continue;
        Point inner{local.x - c->rect().left, local.y - c->rect().top};
        if (!c->containsLocal(inner)) continue;
        Window* deeper = hitChild(*c, inner);
        return deeper ? deeper : c;
    }
    return nullptr;
}

}  // namespace

Window* WindowManager::hitTest(Point page) const {
    // The desktop starts at 0,0, so page coordinates are already its local ones. The desktop
    // itself is never returned.
    if (!desktop_.rect().contains(page)) return nullptr;
    return hitChild(desktop_, page);
}

bool WindowManager::acceptsInput(const Window* w) const {
    if (!w || !w->isEnabledDeep() || !w->isShown()) return false;
    const Window* root = modalRoot();
    return !root || root->isAncestorOf(w);
}

Window* WindowManager::mouseTarget(Point page) const {
    // Capture overrides the hit test but is still filtered, so a capture outside the modal dialog
    // gets nothing.
    Window* w = capture_ ? capture_ : hitTest(page);
    return acceptsInput(w) ? w : nullptr;
}

MouseEvent WindowManager::makeEvent(const Window& w, Point page) const {
    MouseEvent e;
    e.pos = w.toLocal(page);
    e.pagePos = page;
    e.buttons = buttons_;
    return e;
}

void WindowManager::updateHover(Window* w) {
    // Only the window being left is notified; there is no enter call.
    if (w == hover_) return;
    Window* old = hover_;
    hover_ = w;
    if (old) old->onMouseLeave();
}

// --- Input ---------------------------------------------------------------------

void WindowManager::mouseMove(Point page, uint32_t buttons, uint16_t mods) {
    mouse_ = page;
    buttons_ = buttons;
    if (hostDrag_) {
        if (hostDragHook_) hostDragHook_(HostDrag::Follow);
        return;
    }
    if (drag_) {
        Rect parent = drag_->parent() ? drag_->parent()->screenRect() : Rect{};
        drag_->moveTo(page.x - dragGrab_.x - parent.left, page.y - dragGrab_.y - parent.top);
        return;
    }
    Window* w = mouseTarget(page);
    const WindowHandle h = w ? w->handle() : kNoWindow;
    updateHover(w);
    if (!w || find(h) != w) return;  // the left window's handler may have destroyed it
    MouseEvent e = makeEvent(*w, page);
    e.mods = mods;
    w->onMouseMove(e);
}

void WindowManager::mouseButton(Point page, int button, bool down, int clicks, uint16_t mods) {
    mouse_ = page;
    // Button 1 maps to bit 0 and button 3 to 0x4. Numbers outside 1..32 give 0 and leave buttons_
    // unchanged.
    const uint32_t bit = button >= 1 && button <= 32 ? 1u << (button - 1) : 0;
    buttons_ = down ? (buttons_ | bit) : (buttons_ & ~bit);
    // Releasing the left button ends either kind of drag, and no window sees that release.
    if ((drag_ || hostDrag_) && button == kButtonLeft && !down) {
        endHostDrag();
        drag_ = nullptr;
        return;
    }
    // Other buttons are swallowed while a drag is running.
    if (dragging()) return;
    Window* w = mouseTarget(page);
    if (!w) return;
    MouseEvent e = makeEvent(*w, page);
    e.button = button;
    e.clicks = clicks;
    e.mods = mods;
    // Only a press with clicks == 2 becomes a double click; a press with clicks 3 goes to
    // onMouseDown.
    if (!down)
        w->onMouseUp(e);
    else if (clicks == 2)
        w->onDoubleClick(e);
    else
        w->onMouseDown(e);
}

void WindowManager::mouseWheel(int dx, int dy, uint16_t mods) {
    // The wheel goes to the focused window when it takes input, else to the one under the mouse.
    Window* w = acceptsInput(focus_) ? focus_ : mouseTarget(mouse_);
    if (!w) return;
    MouseEvent e = makeEvent(*w, mouse_);
    e.wheelX = dx;
    e.wheelY = dy;
    e.mods = mods;
    w->onMouseWheel(e);
}

// Keys go to the focused window (or the modal dialog when the focus is
// outside it) and, while unused, to its parents, but never out of a modal
// dialog. Handles are taken before each call, as a handler may destroy windows.
template <class Handler>
void WindowManager::routeKey(Handler handler) {
    Window* w = acceptsInput(focus_) ? focus_ : modalRoot();
    while (w && w != &desktop_) {
        // Taken before the handler runs, since the handler may end the modal loop.
        const bool stop = w == modalRoot();
        const WindowHandle parent = w->parent() ? w->parent()->handle() : kNoWindow;
        if (handler(*w) || stop) return;
        // find returns null for a parent destroyed by the handler, which ends the walk.
        w = find(parent);
    }
}

void WindowManager::keyDown(const KeyEvent& e) {
    routeKey([&](Window& w) { return w.onKeyDown(e); });
}

void WindowManager::keyUp(const KeyEvent& e) {
    routeKey([&](Window& w) { return w.onKeyUp(e); });
}

void WindowManager::textInput(const char* utf8) {
    if (acceptsInput(focus_)) focus_->onTextInput(utf8);
}

void WindowManager::textEditing(const char* utf8, int cursor, int selectionLength) {
    if (acceptsInput(focus_)) focus_->onTextEditing(utf8, cursor, selectionLength);
}

// --- Focus, capture, dragging ----------------------------------------------------

void WindowManager::setFocus(Window* w) {
    // Focusing the desktop means no focus.
    if (w == &desktop_) w = nullptr;
    if (w == focus_) return;
    Window* old = focus_;
    focus_ = w;
    if (old) old->onFocusChange(false, w);
    // The old window's handler may have moved the focus on; only report what stands.
    if (w && focus_ == w) w->onFocusChange(true, old);
}

void WindowManager::setCapture(Window* w) {
    // No acceptsInput check here; mouseTarget filters at delivery.
    capture_ = w;
}

void WindowManager::releaseCapture() {
    capture_ = nullptr;
}

void WindowManager::endHostDrag() {
    if (!hostDrag_) return;
    // Cleared before the hook runs, so dragging() is already false during End.
    hostDrag_ = nullptr;
    if (hostDragHook_) hostDragHook_(HostDrag::End);
}

void WindowManager::beginDrag(Window& topLevel, Point page) {
    if (&topLevel == &desktop_) return;
    if (topLevel.isHostFrame()) {
        // The page does not move: the window it is shown in does.
        if (!hostDragHook_) return;
        hostDrag_ = &topLevel;
        hostDragHook_(HostDrag::Begin);
        return;
    }
    Rect r = topLevel.screenRect();
    drag_ = &topLevel;
    // The grab offset keeps the pressed point under the mouse. Example: a window at screen
    // (100,50) pressed at (130,60) gives a grab of (30,10). A move to (200,100) with the parent at
    // (0,0) then calls moveTo(170,90).
    dragGrab_ = {page.x - r.left, page.y - r.top};
}

// --- Modal windows -------------------------------------------------------------

int WindowManager::runModal(Window& dialog, ModalState& state) {
    modal_.push_back(&dialog);
    // A capture outside the dialog would keep the mouse away from it for the whole modal loop.
    if (capture_ && !dialog.isAncestorOf(capture_)) releaseCapture();
    // Blocks in the nested loop until the dialog ends; the push and the pop bracket it.
    int code = loop_.runModal(state);
    modal_.pop_back();
    return code;
}

// --- Text input --------------------------------------------------------------------

void WindowManager::setTextInput(bool on, const Rect& caret) {
    if (textHook_) textHook_(on, caret);
}

// --- Painting ----------------------------------------------------------------------

void WindowManager::invalidate(const Rect& page) {
    // Keeps a single rectangle, so two distant small areas dirty everything between them.
    dirty_ = dirty_.unite(page.intersect(desktop_.rect()));
}

Rect WindowManager::takeDirty() {
    // Reset to empty, so needsPaint stays false until the next invalidate.
    Rect r = dirty_;
    dirty_ = Rect{};
    return r;
}

}  // namespace zembla
