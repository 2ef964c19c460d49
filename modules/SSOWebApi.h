/* The portal's single-sign-on web component: embedded browser windows that
 * carry the user's portal log-in into every page they show.
 *
 * Built as SSOWebDLL32.so; the game loads it at run time from
 * "$QVENV_CommonPath/Module/" and finds every entry point by name. This
 * header is the only thing the game and the module share.
 *
 * The module draws nowhere by itself. A browser belongs to a window of the
 * game (its "web-window control"): the module renders the page off screen,
 * reports damage, and hands out the pixels when asked; the game draws them,
 * forwards mouse, wheel, keys, committed text and focus, and shows, hides and
 * moves its own control. Everything runs on the game's UI thread: the game
 * calls SSOWebView_Pump from its loop (every frame while a browser exists),
 * and every callback below is called from inside a call of the game into the
 * module, never from another thread.
 *
 * The three cookies given to SSOWebNEW_Initialize are set as "AuthCookie",
 * "DataCookie" and "CpCookie" for the cookie domain (path "/"), so every page
 * of that domain in every browser receives them. One cookie jar serves all
 * browsers, kept in memory only. Environment values read by the module:
 *   ZEMBLA_SSOWEB_COOKIE_DOMAIN  the cookie domain (default "127.0.0.1", the
 *                                local server)
 *   ZEMBLA_SSOWEB_COOKIE_URL     the address a new window visits first to
 *                                receive the old page's cookies (default
 *                                "http://" + cookie domain + "/")
 *   ZEMBLA_SSOWEB_SANDBOX        "0" keeps the web process out of the
 *                                bubblewrap sandbox (default: on when it
 *                                works on this machine)
 *
 * Every function returns SSOWEB_OK (0) on success or one of the codes below,
 * unless it says otherwise. */
#ifndef SSOWEBAPI_H
#define SSOWEBAPI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    SSOWEB_OK = 0,
    SSOWEB_E_INVALID_PARAM = 1,   /* null or out-of-range argument */
    SSOWEB_E_NOT_INITIALIZED = 2, /* SSOWebNEW_Initialize has not succeeded */
    SSOWEB_E_ALREADY_INITIALIZED = 3,
    SSOWEB_E_NO_DISPLAY = 4, /* the toolkit cannot reach a display */
    SSOWEB_E_COOKIE = 5,     /* the cookies could not be stored */
    SSOWEB_E_CREATE = 6,     /* the browser could not be made */
    SSOWEB_E_ADDRESS = 7     /* not an http or https address (nor "about:blank") */
};

/* One browser. */
typedef struct SSOWebView* SSOWEB_HANDLE;
/* A window of the game, opaque to the module (the game's window handle). */
typedef uint32_t SSOWEB_HWND;

typedef struct SSOWebRect {
    int32_t left, top, right, bottom; /* right and bottom exclusive */
} SSOWebRect;

/* --- Set-up ---------------------------------------------------------------- */

/* The partner site the user logged in through; empty (or null) for the portal
 * itself. Only before SSOWebNEW_Initialize. */
int SSOWeb_SetSiteName(const char* siteName);

/* Starts the browser engine and stores the three cookies (null counts as
 * empty; an empty cookie is not set, nor is one holding a control character
 * or ';', which a cookie cannot carry). flag must be 1. mainWindow is kept
 * for the portal's signature. Returns when the cookies are stored, so the
 * first page already has them. SSOWEB_E_NO_DISPLAY without a display. */
int SSOWebNEW_Initialize(SSOWEB_HWND mainWindow, const char* authCookie, const char* dataCookie,
                         const char* cpCookie, int flag);

/* Releases every browser and the cookies. Safe when not initialised. */
int SSOWebNEW_UnInitialize(void);

/* --- Browsers ---------------------------------------------------------------- */

/* Styles of SSOWebNEW_Create, as the portal's signature has them; the game's
 * control decides visibility. */
enum { SSOWEB_STYLE_VISIBLE = 0x10000000, SSOWEB_STYLE_CHILD = 0x40000000 };

/* What the module tells the game's control. */
typedef struct SSOWebHost {
    void* user;
    /* Part of the picture changed (browser coordinates, border included). */
    void (*damaged)(void* user, SSOWEB_HANDLE view, const SSOWebRect* area);
} SSOWebHost;

/* A new browser for the control `parent` (id controlId) at rect (the
 * control's rectangle; only its size matters to the module), showing
 * "about:blank". All browsers share one web process. host may be null. */
int SSOWebNEW_Create(uint32_t style, const SSOWebRect* rect, SSOWEB_HWND parent, int controlId,
                     const SSOWebHost* host, SSOWEB_HANDLE* out);

/* Destroys the browser. Allowed inside its own callbacks: then it goes away
 * once the callback has returned, and calls no callback after this. */
int SSOWebNEW_Release(SSOWEB_HANDLE view);

/* Shows the page at address: http, https or "about:blank". */
int SSOWebNEW_NavigateQuillon(SSOWEB_HANDLE view, const char* address);

/* hide != 0: no border; otherwise a 2-pixel sunken border around the page. */
int SSOWebNEW_SetHideBorder(SSOWEB_HANDLE view, int hide);

/* Navigations the user caused (a link followed, a form sent); scripts,
 * redirects and the game's own navigations do not count. */
int SSOWebNEW_ResetUserNavigatedCount(SSOWEB_HANDLE view);
/* The count, or -1 for a null browser. */
int SSOWebNEW_GetUserNavigatedCount(SSOWEB_HANDLE view);
int SSOWebNEW_SetUserNavigatedCount(SSOWEB_HANDLE view, int count);

/* Called with the full target address before the browser or any of its
 * frames goes there; return non-zero to stop the navigation. A stopped
 * navigation does not count as a user navigation. */
typedef int (*SSOWebBeforeNavigateFn)(void* user, SSOWEB_HANDLE view, const char* address);
int SSOWebNEW_SetCallback_OnBeforeNavigate2(SSOWEB_HANDLE view, SSOWebBeforeNavigateFn fn, void* user);

/* Called when the page closes itself (window.close()). Called from
 * SSOWebView_Pump, so the game may release the browser in it. */
typedef void (*SSOWebQuitFn)(void* user, SSOWEB_HANDLE view);
int SSOWebNEW_SetCallback_OnQuit(SSOWEB_HANDLE view, SSOWebQuitFn fn, void* user);

/* Runs script in the page, without waiting for it. */
int SSOWebNEW_ExecJavascript(SSOWEB_HANDLE view, const char* script);

/* Where a page that opens a new window first goes so the cookies of the old
 * page can be given to it (see ZEMBLA_SSOWEB_COOKIE_URL above), and the domain
 * appended to each copied cookie as "domain=%s;path=/;". Static texts, valid
 * until the module is unloaded; empty before SSOWebNEW_Initialize. A page
 * never opens a window of its own: the new page opens in the same browser. */
const char* SSOWeb_GetActCookieURL(void);
const char* SSOWeb_GetCookieDomain(void);

/* --- The seam to the game's windows ------------------------------------------- */

/* Runs the engine's pending work: at most maxIterations rounds, none of them
 * waiting. Returns how many rounds did work. Quit callbacks run here. */
int SSOWebView_Pump(int maxIterations);

/* The browser's size (the control was moved or resized). */
int SSOWebView_SetSize(SSOWEB_HANDLE view, int width, int height);

enum {
    SSOWEB_PIXELS_BGRA32 = 0, /* 4 bytes a pixel: blue, green, red, 255 */
    SSOWEB_PIXELS_RGB555 = 1 /* 2 bytes a pixel, little-endian: bit 15 zero, red 10-14, green 5-9, blue 0-4 */
};
/* Copies the picture into dest (pitchBytes between rows), at most width x
 * height pixels from the top left; what lies outside the browser is left
 * alone. Clears the damage. */
int SSOWebView_GetPixels(SSOWEB_HANDLE view, int format, void* dest, int pitchBytes, int width, int height);

/* Modifier bits of the input calls. */
enum { SSOWEB_MOD_SHIFT = 1, SSOWEB_MOD_CTRL = 4, SSOWEB_MOD_ALT = 8 };
enum { SSOWEB_MOUSE_MOVE = 0, SSOWEB_MOUSE_DOWN = 1, SSOWEB_MOUSE_UP = 2, SSOWEB_MOUSE_LEAVE = 3 };

/* x, y in browser coordinates (border included); button 1 left, 2 middle,
 * 3 right (0 for moves); clicks 2 for the second press of a double click;
 * buttons: the buttons held, bit (button - 1). */
int SSOWebView_Mouse(SSOWEB_HANDLE view, int kind, int x, int y, int button, int clicks, uint32_t buttons,
                     uint32_t mods);
/* Wheel notches at (x, y); dy > 0 turned away from the user. */
int SSOWebView_Wheel(SSOWEB_HANDLE view, int x, int y, int dx, int dy, uint32_t mods);
/* A key by its X11 keysym (printable Latin-1 keys: their character). Text is
 * not typed this way: committed text comes through SSOWebView_TextInput. */
int SSOWebView_Key(SSOWEB_HANDLE view, int down, uint32_t keysym, uint32_t mods);
/* Text the input method committed (UTF-8), inserted at the page's caret. */
int SSOWebView_TextInput(SSOWEB_HANDLE view, const char* utf8);
/* The composition being typed, shown at the caret until committed; empty
 * ends it. */
int SSOWebView_TextEditing(SSOWEB_HANDLE view, const char* utf8);
/* The control gained (1) or lost (0) the keyboard focus. */
int SSOWebView_Focus(SSOWEB_HANDLE view, int focused);

#ifdef __cplusplus
}
#endif

#endif
