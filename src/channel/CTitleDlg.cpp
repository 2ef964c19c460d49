#include "channel/CTitleDlg.h"

#include "dialogs/CMessageDlg.h"
#include "gfx/CPage.h"
#include "platform/Font.h"

namespace zembla {

namespace {
constexpr Rgb kBack{34, 52, 92};
constexpr Rgb kText{240, 240, 240};
constexpr Rect kNewsRect = {40, 520, 984, 720};
}  // namespace

CTitleDlg::CTitleDlg(Font& font) : font_(font) {}

CTitleDlg::~CTitleDlg() {
    destroy();
}

bool CTitleDlg::createScreen(Window& mainWindow) {
    if (!create(mainWindow, Rect::ofSize(0, 0, 1024, 768), false)) return false;
    news_.setFont(&font_);
    news_.setBackground({20, 30, 60});
    return news_.create(*this, kNewsRect);
}

void CTitleDlg::setTitleText(std::string_view title) {
    title_ = title;
    invalidate();
}

void CTitleDlg::clearChannelList() {
    labels_.clear();
    invalidate();
}

void CTitleDlg::addChannel(const ChannelEntry&, std::string_view label) {
    labels_.emplace_back(label);
}

void CTitleDlg::showFindUserResult(std::string_view text) {
    if (manager()) ShowMessage(*manager(), text, &font_);
}

void CTitleDlg::onPaint(PaintContext& ctx) {
    const Rect& b = ctx.bounds;
    ctx.page.fillRect(b.left, b.top, b.right - 1, b.bottom - 1, kBack.to555());
    font_.draw(ctx.page, b.left + 40, b.top + 30, title_, kText.to555());
    int y = b.top + 80;
    for (const std::string& label : labels_) {
        if (y > b.top + kNewsRect.top - 30) break;
        font_.draw(ctx.page, b.left + 60, y, label, kText.to555());
        y += font_.lineHeight() + 6;
    }
}

}  // namespace zembla
