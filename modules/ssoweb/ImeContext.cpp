/*
 * Implements a WebKit input method context that holds only a composition string and a focus flag,
 * and is driven from outside by the ssoweb functions rather than by a system input method.
 * imeContextSetPreedit replaces the composition and emits preedit-started, -changed and -finished
 * as it opens, changes or empties. imeContextCommit closes any open composition before it emits
 * committed. WebKit reads the composition back through getPreedit, reports focus through focusIn
 * and focusOut, and asks filterKeyEvent whether a key is taken; the object owns the preedit string
 * and frees it in finalize.
 */
#include "ImeContext.h"

#include <cstring>

namespace {

struct SsoImeContext {
    WebKitInputMethodContext parent;
    char* preedit;    // UTF-8, never null
    gboolean active;  // the engine has an editable field focused and listens
};

struct SsoImeContextClass {
    WebKitInputMethodContextClass parent_class;
};

}  // namespace

G_DEFINE_TYPE(SsoImeContext, sso_ime_context, WEBKIT_TYPE_INPUT_METHOD_CONTEXT)

namespace {

SsoImeContext* self(WebKitInputMethodContext* c) {
    return reinterpret_cast<SsoImeContext*>(c);
}

// Hands WebKit a fresh copy of the composition, one underline over all of it, and the cursor at
// its end. Offsets count characters, not bytes, so "가나" (6 bytes) gives an underline of length 2
// and a cursor offset of 2; an empty composition gets no underline.
void getPreedit(WebKitInputMethodContext* c, gchar** text, GList** underlines, guint* cursorOffset) {
    const char* preedit = self(c)->preedit;
    if (text) *text = g_strdup(preedit);
    if (underlines) {
        *underlines = nullptr;
        if (*preedit) {
            const glong chars = g_utf8_strlen(preedit, -1);
            *underlines =
                g_list_prepend(nullptr, webkit_input_method_underline_new(0, static_cast<guint>(chars)));
        }
    }
    if (cursorOffset) *cursorOffset = static_cast<guint>(g_utf8_strlen(preedit, -1));
}

gboolean filterKeyEvent(WebKitInputMethodContext*, GdkEventKey* key) {
    // Keys that type a character: the text arrives through the commit.
    // Shortcuts (Ctrl, Alt) and editing keys stay keys.
    if (key->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) return FALSE;
    // A key is taken only when it maps to a printable character; keys with no character (0),
    // control codes and DEL go to the engine as keys, so Return, Tab and the arrows still work.
    const gunichar ch = gdk_keyval_to_unicode(key->keyval);
    return ch >= 0x20 && ch != 0x7F;
}

// With an open composition, this empties it and emits changed then finished so the page sees it
// end; with none, it emits nothing.
void reset(WebKitInputMethodContext* c) {
    SsoImeContext* s = self(c);
    if (!*s->preedit) return;
    g_free(s->preedit);
    s->preedit = g_strdup("");
    g_signal_emit_by_name(c, "preedit-changed");
    g_signal_emit_by_name(c, "preedit-finished");
}

void focusIn(WebKitInputMethodContext* c) {
    self(c)->active = TRUE;
}

void focusOut(WebKitInputMethodContext* c) {
    self(c)->active = FALSE;
}

void finalize(GObject* object) {
    g_free(reinterpret_cast<SsoImeContext*>(object)->preedit);
    G_OBJECT_CLASS(sso_ime_context_parent_class)->finalize(object);
}

}  // namespace

static void sso_ime_context_init(SsoImeContext* s) {
    s->preedit = g_strdup("");
}

static void sso_ime_context_class_init(SsoImeContextClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = finalize;
    WebKitInputMethodContextClass* ime = WEBKIT_INPUT_METHOD_CONTEXT_CLASS(klass);
    ime->get_preedit = getPreedit;
    ime->filter_key_event = filterKeyEvent;
    ime->reset = reset;
    ime->notify_focus_in = focusIn;
    ime->notify_focus_out = focusOut;
}

namespace ssoweb {

WebKitInputMethodContext* imeContextNew() {
    return WEBKIT_INPUT_METHOD_CONTEXT(g_object_new(sso_ime_context_get_type(), nullptr));
}

void imeContextSetPreedit(WebKitInputMethodContext* c, const char* utf8) {
    if (!c || !utf8 || !g_utf8_validate(utf8, -1, nullptr)) return;
    SsoImeContext* s = self(c);
    const bool wasOpen = *s->preedit != '\0';
    // With no composition open, an empty text emits no signals, so finished is never sent without
    // an earlier started.
    if (!wasOpen && !*utf8) return;
    g_free(s->preedit);
    s->preedit = g_strdup(utf8);
    if (!wasOpen) g_signal_emit_by_name(c, "preedit-started");
    g_signal_emit_by_name(c, "preedit-changed");
    if (!*utf8) g_signal_emit_by_name(c, "preedit-finished");
}

bool imeContextActive(WebKitInputMethodContext* c) {
    return c && self(c)->active;
}

void imeContextCommit(WebKitInputMethodContext* c, const char* utf8) {
    // Empty text and invalid UTF-8 are dropped without touching the composition.
    if (!c || !utf8 || !*utf8 || !g_utf8_validate(utf8, -1, nullptr)) return;
    SsoImeContext* s = self(c);
    // The composition is closed first, so the page sees it end before the committed text arrives.
    if (*s->preedit) {
        g_free(s->preedit);
        s->preedit = g_strdup("");
        g_signal_emit_by_name(c, "preedit-changed");
        g_signal_emit_by_name(c, "preedit-finished");
    }
    g_signal_emit_by_name(c, "committed", utf8);
}

}  // namespace ssoweb
