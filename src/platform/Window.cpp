/*
 * The window tree is built from raw parent and child pointers. The WindowManager handles
 * registration, focus, capture, page invalidation and, through its loop, timers and messages.
 * manager_ is null before create and after destroy, and the methods that forward to the manager
 * check exists() first. Geometry and visibility changes invalidate both the old and the new area
 * so uncovered pixels are repainted. Invalidation walks up the parents to turn a local rect into
 * page coordinates. handleMessage unpacks the command word that notifyParent packs.
 */
#include "platform/Window.h"

#include <algorithm>

#include "gfx/CPage.h"
#include "platform/EventLoop.h"
#include "platform/WindowManager.h"

namespace zembla {

Window::Window() = default;

Window::~Window() {
    destroy();
}

// The root gets a manager and handle without a parent, so it exists and create() can hang children
// under it; onCreate and invalidate are not called for it.
void Window::attachRoot(WindowManager& manager, const Rect& rect) {
    manager_ = &manager;
    rect_ = rect;
    visible_ = true;
    handle_ = manager.registerWindow(this);
}

bool Window::create(Window& parent, const Rect& rect, bool visible, int controlId) {
    if (exists() || !parent.exists()) return false;
    manager_ = parent.manager_;
    parent_ = &parent;
    rect_ = rect;
    visible_ = visible;
    controlId_ = controlId;
    handle_ = manager_->registerWindow(this);
    // Appending puts the window on top, since children_ lists bottom first; onCreate runs after
    // registration, so the window already has its handle.
    parent.children_.push_back(this);
    onCreate();
    invalidate();
    return true;
}

void Window::destroy() {
    if (!exists()) return;
    // onDestroy runs while the window still exists and still has its children.
    onDestroy();
    while (!children_.empty()) children_.back()->destroy();
    // Each child's destroy removes it from children_ through detachFromParent, which is what ends
    // the loop. This invalidation runs while the parent link still places the window on the page.
    invalidate();
    manager_->windowDestroyed(this);
    detachFromParent();
    manager_ = nullptr;
    // With manager_ null, exists() is false and a second destroy, such as the destructor's after a
    // derived one, does nothing.
    handle_ = kNoWindow;
    backing_.reset();
}

void Window::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

Window* Window::topLevel() {
    Window* w = this;
    while (w->parent_ && w->parent_->parent_) w = w->parent_;
    return w;
}

bool Window::isAncestorOf(const Window* w) const {
    for (; w; w = w->parent_) {
        if (w == this) return true;
    }
    return false;
}

Rect Window::screenRect() const {
    Rect r = rect_;
    // A window at (5,5) in a parent at (10,20) under a root at (0,0) lands at (15,25).
    for (const Window* p = parent_; p; p = p->parent_) r = r.offset(p->rect_.left, p->rect_.top);
    return r;
}

Point Window::toLocal(Point page) const {
    Rect r = screenRect();
    return {page.x - r.left, page.y - r.top};
}

void Window::move(const Rect& rect) {
    if (rect == rect_) return;
    invalidate();
    rect_ = rect;
    // The backing is dropped only on a size change; a pure move keeps it.
    if (backing_ && (backing_->width() != rect.width() || backing_->height() != rect.height()))
        backing_.reset();
    invalidate();
    if (exists()) onMoved();
}

void Window::show(bool visible) {
    if (visible == visible_) return;
    // invalidate does nothing for a window that is not shown, so it runs before hiding and after
    // showing.
    if (!visible) invalidate();
    visible_ = visible;
    if (visible) invalidate();
    if (!exists()) return;
    if (!visible) manager_->windowHidden(this);
    onShow(visible);
}

bool Window::isShown() const {
    for (const Window* w = this; w; w = w->parent_) {
        if (!w->visible_) return false;
    }
    return exists();
}

void Window::enable(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled && exists()) {
        // Disabling gives up the capture; the focus is left as it is.
        if (hasCapture()) releaseCapture();
    }
    invalidate();
}

bool Window::isEnabledDeep() const {
    for (const Window* w = this; w; w = w->parent_) {
        if (!w->enabled_) return false;
    }
    return true;
}

void Window::bringToTop() {
    if (!parent_) return;
    auto& s = parent_->children_;
    auto it = std::find(s.begin(), s.end(), this);
    if (it == s.end() || it + 1 == s.end()) return;
    // With children [a,b,c] and this a, the rotation gives [b,c,a].
    std::rotate(it, it + 1, s.end());
    invalidate();
}

void Window::sendToBottom() {
    if (!parent_) return;
    auto& s = parent_->children_;
    auto it = std::find(s.begin(), s.end(), this);
    if (it == s.end() || it == s.begin()) return;
    // With children [a,b,c] and this c, the rotation gives [c,a,b].
    std::rotate(s.begin(), it, it + 1);
    invalidate();
}

void Window::setShape(ShapeMask shape) {
    shape_ = std::move(shape);
    hasShape_ = true;
    invalidate();
}

void Window::clearShape() {
    hasShape_ = false;
    shape_ = ShapeMask{};
    backing_.reset();
    invalidate();
}

bool Window::containsLocal(Point local) const {
    // The point (width, y) is already outside, as coordinates run from 0 to width-1.
    if (local.x < 0 || local.y < 0 || local.x >= rect_.width() || local.y >= rect_.height()) return false;
    return !hasShape_ || shape_.contains(local.x, local.y);
}

void Window::invalidate() {
    invalidate(Rect::ofSize(0, 0, rect_.width(), rect_.height()));
}

void Window::invalidate(const Rect& local) {
    // isShown is false for a window never created, so manager_ is only used when set.
    if (!isShown()) return;
    // Clip by every ancestor, as the window cannot draw outside them.
    Rect r = local.intersect(Rect::ofSize(0, 0, rect_.width(), rect_.height())).offset(rect_.left, rect_.top);
    for (const Window* p = parent_; p && !r.empty(); p = p->parent_) {
        r = r.intersect(Rect::ofSize(0, 0, p->rect_.width(), p->rect_.height()))
                .offset(p->rect_.left, p->rect_.top);
    }
    manager_->invalidate(r);
}

void Window::updateNow() {
    if (exists()) manager_->paintNow();
}

void Window::setFocus() {
    if (exists()) manager_->setFocus(this);
}

bool Window::hasFocus() const {
    return exists() && manager_->focus() == this;
}

void Window::setCapture() {
    if (exists()) manager_->setCapture(this);
}

void Window::releaseCapture() {
    if (hasCapture()) manager_->releaseCapture();
}

bool Window::hasCapture() const {
    return exists() && manager_->capture() == this;
}

void Window::beginDrag(const MouseEvent& press) {
    if (exists()) manager_->beginDrag(*topLevel(), press.pagePos);
}

void Window::setTimer(uint32_t id, uint32_t intervalMs) {
    if (exists()) manager_->loop().setTimer(handle_, id, intervalMs);
}

bool Window::killTimer(uint32_t id) {
    return exists() && manager_->loop().killTimer(handle_, id);
}

void Window::postMessage(uint32_t id, uintptr_t wparam, intptr_t lparam) {
    if (exists()) manager_->loop().postMessage(handle_, id, wparam, lparam);
}

intptr_t Window::sendMessage(uint32_t id, uintptr_t wparam, intptr_t lparam) {
    return exists() ? manager_->loop().sendMessage(handle_, id, wparam, lparam) : 0;
}

void Window::notifyParent(int notifyCode) {
    if (!parent_ || !exists()) return;
    // The notify code goes in the high 16 bits and the control id in the low: code 2 with id 7
    // gives 0x20007.
    const uintptr_t w = (static_cast<uintptr_t>(notifyCode & 0xFFFF) << 16) | (controlId_ & 0xFFFF);
    parent_->sendMessage(kMsgCommand, w, static_cast<intptr_t>(handle_));
}

intptr_t Window::handleMessage(const WindowMessage& m) {
    switch (m.id) {
        case kMsgTimer:
            onTimer(static_cast<uint32_t>(m.wparam));
            return 0;
        case kMsgCommand:
            // The sender is whatever the manager finds for the handle packed into lparam.
            onCommand(static_cast<int>(m.wparam & 0xFFFF), static_cast<int>((m.wparam >> 16) & 0xFFFF),
                      manager_->find(static_cast<WindowHandle>(m.lparam)));
            return 0;
        case kMsgClose:
            onClose();
            return 0;
        default:
            // For ids without a case, onMessage's value becomes the result returned to a sender.
            return onMessage(m);
    }
}

}  // namespace zembla
