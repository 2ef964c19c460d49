// The game's input, made into the toolkit's events for the browser.
#include <algorithm>
#include <string>

#include "ImeContext.h"
#include "ScriptText.h"
#include "WebView.h"

namespace ssoweb {

namespace {

guint32 eventTime() {
    return static_cast<guint32>(g_get_monotonic_time() / 1000);
}

guint modifierState(uint32_t mods, uint32_t buttons) {
    guint state = 0;
    if (mods & SSOWEB_MOD_SHIFT) state |= GDK_SHIFT_MASK;
    if (mods & SSOWEB_MOD_CTRL) state |= GDK_CONTROL_MASK;
    if (mods & SSOWEB_MOD_ALT) state |= GDK_MOD1_MASK;
    if (buttons & 1) state |= GDK_BUTTON1_MASK;
    if (buttons & 2) state |= GDK_BUTTON2_MASK;
    if (buttons & 4) state |= GDK_BUTTON3_MASK;
    return state;
}

GdkSeat* seat() {
    return gdk_display_get_default_seat(gdk_display_get_default());
}

// Hands the event to the toolkit as if it came from the display, then frees it.
void deliver(GdkEvent* event, GdkDevice* device) {
    if (device) gdk_event_set_device(event, device);
    gtk_main_do_event(event);
    gdk_event_free(event);
}

}  // namespace

void WebView::mouse(int kind, int x, int y, int button, int clicks, uint32_t buttons, uint32_t mods) {
    GdkWindow* target = gtk_widget_get_window(GTK_WIDGET(view_));
    if (!target) return;
    const double vx = x - border(), vy = y - border();
    const guint state = modifierState(mods, buttons);
    GdkEvent* event = nullptr;
    switch (kind) {
        case SSOWEB_MOUSE_MOVE:
            event = gdk_event_new(GDK_MOTION_NOTIFY);
            event->motion.x = event->motion.x_root = vx;
            event->motion.y = event->motion.y_root = vy;
            event->motion.state = state;
            event->motion.time = eventTime();
            event->motion.window = GDK_WINDOW(g_object_ref(target));
            break;
        case SSOWEB_MOUSE_DOWN:
        case SSOWEB_MOUSE_UP: {
            if (button < 1 || button > 3) return;
            const bool down = kind == SSOWEB_MOUSE_DOWN;
            for (int i = 0; i < (down && clicks == 2 ? 2 : 1); ++i) {
                // The second press of a double click is followed by the toolkit's
                // double-press event, as a display would send it.
                event = gdk_event_new(i == 0 ? (down ? GDK_BUTTON_PRESS : GDK_BUTTON_RELEASE)
                                             : GDK_2BUTTON_PRESS);
                event->button.x = event->button.x_root = vx;
                event->button.y = event->button.y_root = vy;
                event->button.button = static_cast<guint>(button);
                event->button.state = state;
                event->button.time = eventTime();
                event->button.window = GDK_WINDOW(g_object_ref(target));
                deliver(event, gdk_seat_get_pointer(seat()));
            }
            return;
        }
        case SSOWEB_MOUSE_LEAVE:
            event = gdk_event_new(GDK_LEAVE_NOTIFY);
            event->crossing.x = event->crossing.x_root = vx;
            event->crossing.y = event->crossing.y_root = vy;
            event->crossing.mode = GDK_CROSSING_NORMAL;
            event->crossing.detail = GDK_NOTIFY_ANCESTOR;
            event->crossing.time = eventTime();
            event->crossing.window = GDK_WINDOW(g_object_ref(target));
            break;
        default:
            return;
    }
    deliver(event, gdk_seat_get_pointer(seat()));
}

void WebView::wheel(int x, int y, int dx, int dy, uint32_t mods) {
    GdkWindow* target = gtk_widget_get_window(GTK_WIDGET(view_));
    if (!target) return;
    auto notch = [&](GdkScrollDirection direction) {
        GdkEvent* event = gdk_event_new(GDK_SCROLL);
        event->scroll.x = event->scroll.x_root = x - border();
        event->scroll.y = event->scroll.y_root = y - border();
        event->scroll.direction = direction;
        event->scroll.state = modifierState(mods, 0);
        event->scroll.time = eventTime();
        event->scroll.window = GDK_WINDOW(g_object_ref(target));
        deliver(event, gdk_seat_get_pointer(seat()));
    };
    // A bounded number of notches: a flood of wheel turns scrolls to the end anyway.
    for (int i = 0; i < std::min(std::abs(dy), 32); ++i) notch(dy > 0 ? GDK_SCROLL_UP : GDK_SCROLL_DOWN);
    for (int i = 0; i < std::min(std::abs(dx), 32); ++i) notch(dx > 0 ? GDK_SCROLL_RIGHT : GDK_SCROLL_LEFT);
}

void WebView::key(bool down, uint32_t keysym, uint32_t mods) {
    GdkWindow* target = gtk_widget_get_window(window_);
    if (!target || keysym == 0) return;
    GdkEvent* event = gdk_event_new(down ? GDK_KEY_PRESS : GDK_KEY_RELEASE);
    event->key.window = GDK_WINDOW(g_object_ref(target));
    event->key.keyval = keysym;
    event->key.state = modifierState(mods, 0);
    event->key.time = eventTime();
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), keysym,
                                          &keys, &count) &&
        count > 0) {
        event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
        event->key.group = static_cast<guint8>(keys[0].group);
    }
    g_free(keys);
    deliver(event, gdk_seat_get_keyboard(seat()));
}

void WebView::textInput(const char* utf8) {
    if (!utf8 || !*utf8 || !g_utf8_validate(utf8, -1, nullptr)) return;
    // Text typed right after the click that focused a field can overtake the
    // click on its way to the page (the engine holds mouse events back until
    // the page has taken the previous one): it waits until the engine
    // listens, or a little while.
    if (pendingText_.empty()) pendingSinceUs_ = g_get_monotonic_time();
    pendingText_ += utf8;
    flushText();
}

void WebView::flushText() {
    if (pendingText_.empty()) return;
    if (imeContextActive(ime_)) {
        imeContextCommit(ime_, pendingText_.c_str());
        pendingText_.clear();
        return;
    }
    if (g_get_monotonic_time() - pendingSinceUs_ < kTextWaitUs) return;
    // The engine never said it listens (a field it does not report): insert
    // through the page, in a script world of our own the page cannot redefine.
    imeContextSetPreedit(ime_, "");
    std::string script = "document.execCommand('insertText', false, ";
    appendScriptString(script, pendingText_);
    script += ");";
    pendingText_.clear();
    webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, "ssoweb-input", nullptr, nullptr, nullptr,
                                        nullptr);
}

void WebView::textEditing(const char* utf8) {
    imeContextSetPreedit(ime_, utf8);
}

void WebView::focus(bool focused) {
    GdkWindow* target = gtk_widget_get_window(GTK_WIDGET(view_));
    if (!target) return;
    if (focused) gtk_widget_grab_focus(GTK_WIDGET(view_));
    // To the view itself: through the toolkit's main path a focus event for
    // an off-screen window reaches the display server, which refuses it.
    GdkEvent* event = gdk_event_new(GDK_FOCUS_CHANGE);
    event->focus_change.window = GDK_WINDOW(g_object_ref(target));
    event->focus_change.send_event = TRUE;
    event->focus_change.in = focused ? TRUE : FALSE;
    gtk_widget_send_focus_change(GTK_WIDGET(view_), event);
    gdk_event_free(event);
}

}  // namespace ssoweb
