/* The avatar display module, built as AvatarDisplay.so. Games load it at run
 * time from the portal's module folder and find every entry point by name.
 *
 * It draws one of the portal's 73 characters (indices 0 to 72) and the name
 * plate into a rectangle of the caller's 16-bit page. The characters and the
 * plate are read once from the game's program folder; the caller knows
 * nothing of their files. Without them (or after a failed initialisation)
 * every draw call draws nothing and returns 0.
 *
 * Pages hold 5-5-5 pixels (x red 5 bits, green 5, blue 5), rows top first.
 * Drawing never leaves the surface's clip rectangle nor the page. */
#ifndef AVATARAPI_H
#define AVATARAPI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define AVATAR_CHARACTERS 73
#define AVATAR_WIDTH 75
#define AVATAR_HEIGHT 125
#define AVATAR_PLATE_WIDTH 106
#define AVATAR_PLATE_HEIGHT 17

/* What a view shows. */
enum {
    AVATAR_KIND_CHARACTER = 0, /* my character (the lobby) */
    AVATAR_KIND_OTHER = 1,     /* another user's character (dialogs, lists) */
    AVATAR_KIND_NAME_PLATE = 5 /* the plate a name is written on */
};

typedef struct AvatarSurface {
    uint16_t* pixels;
    int pitchBytes; /* distance between rows, at least width * 2 */
    int width, height;
    /* Drawing stays inside [clipLeft, clipRight) x [clipTop, clipBottom). */
    int clipLeft, clipTop, clipRight, clipBottom;
} AvatarSurface;

/* Reads the art under programFolder (a null or empty folder: the current
 * one). 1 when it is complete and sound, else 0 (and nothing is drawn until
 * a later call succeeds). Call before drawing; not thread-safe. */
int AvatarDisplay_Init(const char* programFolder);

/* 1 after a successful AvatarDisplay_Init. */
int AvatarDisplay_Ready(void);

/* Draws into the rectangle (x, y, width, height) of the surface, scaled to
 * it: a character for kinds 0 and 1 (character 0..72; the character is
 * ignored for the plate). The art's transparent parts leave the page as it
 * was. Returns 1 when drawn; 0 for an unknown kind or character, a bad
 * surface, an empty rectangle or no art. */
int AvatarDisplay_Draw(const AvatarSurface* surface, int kind, int character, int x, int y, int width,
                       int height);

/* Releases the art. */
void AvatarDisplay_Shutdown(void);

#ifdef __cplusplus
}
#endif

#endif
