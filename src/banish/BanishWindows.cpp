/*
 * Runs the proposal and vote dialogs modally on the owner's window manager, placed over its
 * top-level window; without a manager neither dialog opens.
 */
#include "banish/BanishWindows.h"

#include "banish/CBanishVoteDlg.h"
#include "banish/CMyVoteDlg.h"
#include "platform/Window.h"
#include "platform/WindowManager.h"

namespace zembla {

namespace {
constexpr Rgb kNoticeColour{255, 0, 0};
}  // namespace

Rect BanishWindows::over() const {
    const Window* top = owner_.topLevel();
    // Uses the top-level window's rectangle, or the owner's own when there is none.
    return top ? top->rect() : owner_.rect();
}

void BanishWindows::openBanishVote() {
    WindowManager* windows = owner_.manager();
    if (!windows) return;
    // The two empty callbacks make the dialog use its own message box and its own confirm dialog.
    CBanishVoteDlg dialog(font_, {session_, sink_, room_, {}, {}});
    if (dialog.open(*windows, over())) dialog.runModal(*windows);
}

void BanishWindows::showVote(std::string_view nickname, std::string_view reason) {
    WindowManager* windows = owner_.manager();
    if (!windows) return;
    CMyVoteDlg dialog(font_, {session_, sink_,
                              [this](std::string_view line) { chat_.appendRoomChat(line, kNoticeColour); }});
    if (dialog.open(*windows, over(), nickname, reason)) dialog.runModal(*windows);
}

}  // namespace zembla
