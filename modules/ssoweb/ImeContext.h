// The browser's input method is the game's: the game's window receives the
// composition and the committed text from the system's input method (Korean
// included) and hands them here, and this context passes them to the page as
// a native input method would. Printable keys are left to the committed text,
// so a character is never typed twice.
#pragma once

#include <webkit2/webkit2.h>

namespace ssoweb {

// A new context (full reference) for webkit_web_view_set_input_method_context.
WebKitInputMethodContext* imeContextNew();
// Shows the composition at the page's caret; empty ends it.
void imeContextSetPreedit(WebKitInputMethodContext* context, const char* utf8);
// Whether the engine listens: an editable field has the focus and the engine
// knows it. Right after a click that focused a field it may not know yet.
bool imeContextActive(WebKitInputMethodContext* context);
// Inserts committed text at the page's caret; an open composition ends.
void imeContextCommit(WebKitInputMethodContext* context, const char* utf8);

}  // namespace ssoweb
