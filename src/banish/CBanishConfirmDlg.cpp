#include "banish/CBanishConfirmDlg.h"

#include <algorithm>

#include "platform/Font.h"

namespace zembla {

namespace {
constexpr uint16_t kInk = 0x0000;
}  // namespace

CBanishConfirmDlg::CBanishConfirmDlg(Font& font, std::string_view nickname)
    : SkinYesNoDlg(font, kLook), nickname_(nickname), nameFont_(Font::open("굴림", 11)) {}

CBanishConfirmDlg::~CBanishConfirmDlg() {
    destroy();
}

bool CBanishConfirmDlg::open(WindowManager& windows, const Rect& over) {
    const bool ok = SkinYesNoDlg::open(windows, over);
    setDraggable(false);
    return ok;
}

// One line, centred across the box at its top; the page's clip keeps a long
// name inside the dialog.
void CBanishConfirmDlg::onPaint(PaintContext& ctx) {
    SkinYesNoDlg::onPaint(ctx);
    Font& f = nameFont_ ? *nameFont_ : font();
    const int width = f.measure(nickname_);
    const int x = kNameBox.left + std::max(0, (kNameBox.width() - width) / 2);
    f.draw(ctx.page, ctx.x(x), ctx.y(kNameBox.top), nickname_, kInk);
}

}  // namespace zembla
