/* The chat word filter module, built as BadFilterDLL.so. Games load it at run
 * time from the portal's module folder and find every entry point by name.
 *
 * Texts are UTF-8 throughout. Words match anywhere in a text (also inside
 * longer words), ASCII letters without regard to case, everything else
 * exactly; at each place the longest word wins. A matched word is replaced
 * by one replacement character per character of the word ("바보" gives
 * "**"), so a filtered text is never longer than its source, in UTF-8 or in
 * code page 949 bytes.
 *
 * Word list file ("filter.bcd"): UTF-8 text, lines ended by LF (a CR before
 * it is ignored). The first line is exactly "ZBCD 1" (the format and its
 * version). Each further line is one word; blanks around it are ignored;
 * empty lines and lines starting with '#' are skipped; a word that is not
 * valid UTF-8 or longer than 64 bytes is skipped. At most 65536 words and
 * 1 MiB of file are read.
 *
 * The module keeps one word list for the process. Initialise and set the
 * level before calling the filter from several threads; the filter calls
 * themselves only read and allocate nothing. */
#ifndef BADFILTERDLL_H
#define BADFILTERDLL_H

#ifdef __cplusplus
extern "C" {
#endif

#define BADFILTER_MAGIC "ZBCD 1"
#define BADFILTER_MAX_WORD_BYTES 64
#define BADFILTER_MAX_WORDS 65536

/* Reads the word list. 1 on success, 0 on failure (missing or unreadable
 * file, wrong first line, too large); on failure the old list stays. */
int InitBadChatMan(const char* wordListPath);

/* 0 switches the filter off (texts pass unchanged); 1 or more switches it
 * on. The level is 1 after a successful InitBadChatMan. Returns the old level. */
int SetLevel(int level);

/* 1 when the text holds a listed word and the filter is on, else 0. */
int IsBad(const char* text);

/* Copies text into destination (destinationSize bytes with the ending NUL)
 * with every listed word replaced; a text that does not fit is cut at the
 * last whole character that fits. Returns the number of words replaced
 * (0 with the filter off), or -1 for a null pointer or a size below 1. */
int IsBadToRep(const char* text, char* destination, int destinationSize, int replacement);

#ifdef __cplusplus
}
#endif

#endif
