// Renders each moderation dialog over the generated art into a PNG file:
//   moderation_shots <program folder with image/> <output folder>
// report.png, report-warning.png, banish-vote.png, banish-confirm.png,
// vote.png, profile-room.png, profile-long.png and find-result.png.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "banish/CBanishConfirmDlg.h"
#include "banish/CBanishVoteDlg.h"
#include "banish/CMyVoteDlg.h"
#include "controls/CComboBox.h"
#include "dialogs/CResultFindDlg.h"
#include "gfx/PagePng.h"
#include "lobby/CountingSink.h"  // tests/lobby
#include "model/session/SessionState.h"
#include "net/MessageHeader.h"
#include "platform/Font.h"
#include "platform/UiHost.h"
#include "platform/WindowManager.h"
#include "profile/CProfileDlg.h"
#include "report/CBadUserDlg.h"
#include "report/CBadUserWarningDlg.h"

namespace zembla {
namespace {

using testkit::CountingSink;

// Returns the child whose control id matches, cast to W. It gives nullptr when no child has the id
// or the child is not a W.
template <class W>
W* childOf(Window& dialog, int id) {
    for (Window* w : dialog.children())
        if (w->controlId() == id) return dynamic_cast<W*>(w);
    return nullptr;
}

// The program moves into the program folder so that relative image paths resolve. Each failed
// start step returns 1, while a failed PNG write is only reported.
int run(const std::string& game, const std::string& out) {
    if (chdir(game.c_str()) != 0) return 1;
    UiHost host;
    if (!host.start({"shots", 1, false})) return 1;
    std::unique_ptr<Font> font = Font::open("굴림", 12);
    if (!font) return 1;
    WindowManager& windows = host.windows();
    const Rect over = windows.desktop().rect();
    // Drains so the dialog is drawn, writes the page to out/name and destroys the dialog. The
    // second drain clears it from the page before the next dialog opens.
    auto shot = [&](Window& dialog, const char* name) {
        host.loop().drain();
        if (!writePagePng(host.page(), out + "/" + name)) std::fprintf(stderr, "cannot write %s\n", name);
        dialog.destroy();
        host.loop().drain();
    };
    SessionState session;
    session.connectionState = ConnectionState::GameRoom;
    session.localUser.userId.set("me01");
    session.localUser.nickname.set("나야");
    CountingSink sink;

    CBadUserDlg report(*font);
    report.open(windows, over, "나야", {{"kim", "철수"}, {"lee", "영희"}});
    childOf<CComboBox>(report, CBadUserDlg::kIdCandidates)->select(1);
    childOf<CEditBox>(report, CBadUserDlg::kIdReason)->setText("계속 욕설을 합니다");
    shot(report, "report.png");
    CBadUserWarningDlg warning(*font);
    warning.open(windows, over);
    shot(warning, "report-warning.png");

    GameRoom room;
    RoomInfo info;
    info.room = 7;
    info.maxPlayers = 6;
    room.created(info, session.localUser);
    for (const char* nickname : {"철수", "영희", "박씨"}) {
        UserInfo u;
        u.userId.set(std::string("id") + std::to_string(room.people()));
        u.nickname.set(nickname);
        room.playerEntered(u);
    }
    // The message and confirmation callbacks are left empty because nothing is clicked before the
    // shot.
    CBanishVoteDlg propose(*font, {session, sink, room, {}, {}});
    propose.open(windows, over);
    childOf<CComboBox>(propose, CBanishVoteDlg::kIdTarget)->select(0);
    childOf<CComboBox>(propose, CBanishVoteDlg::kIdReason)->select(1);
    shot(propose, "banish-vote.png");
    CBanishConfirmDlg confirm(*font, "철수");
    confirm.open(windows, over);
    shot(confirm, "banish-confirm.png");
    CMyVoteDlg vote(*font, {session, sink, {}});
    vote.open(windows, over, "철수", "게임진행을 방해합니다");
    shot(vote, "vote.png");

    UserInfo kim;
    kim.userId.set("kim");
    kim.nickname.set("철수");
    // Commas chain the assignments into one statement.
    kim.wins = 42, kim.losses = 17, kim.points = 23456, kim.sex = 1, kim.membership = 1, kim.character = 5;
    // No services beyond the session and sink are given, and the profile is shown as not
    // view-only.
    CProfileDlg profile(*font, {session, sink, nullptr, {}, {}});
    profile.open(windows, over, kim, false);
    shot(profile, "profile-room.png");
    // Extreme record values and an odd sex value are set to show how the long profile lays out
    // text that overflows or is out of range.
    UserInfo big = kim;
    big.userId.set("WWWWWWWWWWWWWWWWWWW");
    big.nickname.set("가나다라마바사아자차카");
    big.wins = 2147483647, big.losses = -2147483647, big.points = -5, big.sex = 9;
    CProfileDlg longProfile(*font, {session, sink, nullptr, {}, {}});
    longProfile.open(windows, over, big, true);
    shot(longProfile, "profile-long.png");

    CResultFindDlg find(*font);
    find.open(
        windows, over,
        "현재 채널에는 존재하지 않는 사용자입니다.\r\n(서버 전체에서 검색하려면 채널 목록창에서 검색하세요)");
    shot(find, "find-result.png");
    return 0;
}

}  // namespace
}  // namespace zembla

// A wrong argument count prints usage and exits with 2, which keeps it apart from run's failure
// code 1.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: moderation_shots <program folder> <output folder>\n");
        return 2;
    }
    return zembla::run(argv[1], argv[2]);
}
