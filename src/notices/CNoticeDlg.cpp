/*
 * Runs the server notice as a modal dialog whose size NoticeLayout derives from the text and the
 * desktop size. open() creates the window, loads the ground and title pictures and places OK where
 * the layout says; DoModal() runs the loop and returns its end code. onPaint() lays a plain
 * ground, stretches the ground over the whole window and the title strip over its top, then draws
 * the outlined title and the body lines.
 */
#include "notices/CNoticeDlg.h"

#include "controls/SkinClickSound.h"
#include "controls/SkinImage.h"
#include "gfx/Rgb.h"
#include "platform/Font.h"
#include "platform/InputEvents.h"
#include "platform/WindowManager.h"

namespace zembla {

namespace {
constexpr uint16_t kBlack = 0x0000;
// The title's colours as Windows gives them (0x00BBGGRR): yellow around red.
constexpr uint16_t kTitleOutline = Rgb{0xFF, 0xFF, 0x0B}.to555();  // 0x0BFFFF
constexpr uint16_t kTitleInk = Rgb{0xFF, 0x0B, 0x0B}.to555();      // 0x0B0BFF
constexpr uint16_t kPlainGround = 0x7BDE;
// Offsets inside the window; ctx.x and ctx.y map them onto the page.
constexpr int kTextX = 10, kTitleY = 10, kBodyY = 33;
constexpr int kOkWidth = 40, kOkHeight = 20;
}  // namespace

// The layout is sized against the page it is given, the desktop rectangle here.
CNoticeDlg::CNoticeDlg(Font& font, std::string_view text, const Rect& page)
    : font_(font), layout_(text, page.width(), page.height()) {}

CNoticeDlg::~CNoticeDlg() {
    destroy();
}

bool CNoticeDlg::open(WindowManager& windows, const Rect& over) {
    if (!create(windows.desktop(), Rect::ofSize(0, 0, layout_.width(), layout_.height()))) return false;
    centreOn(over);
    state_ = ModalState{};
    loadSkinBitmap(kGround, ground_);
    loadSkinBitmap(kTitleStrip, title_);
    const bool ok =
        ok_.create(*this, Rect::ofSize(layout_.okX(), layout_.okY(), kOkWidth, kOkHeight), true, kIdOk);
    if (!ok_.setImage(kOkImage, 4, SkinClickSound::kDefault)) ok_.setFallbackText("확인", &font_);
    return ok;
}

int CNoticeDlg::DoModal(WindowManager& windows, const Rect& over) {
    // A window that cannot be created ends at once with the quit code.
    if (!open(windows, over)) return EventLoop::kQuitCode;
    const int code = windows.runModal(*this, state_);
    destroy();
    return code;
}

// Nearest-pixel stretch of the picture over the window's width and `height`;
// its magenta pixels are left out.
void CNoticeDlg::drawStretched(PaintContext& ctx, const CPage& picture, int height) {
    const int w = ctx.bounds.width();
    if (!picture.hasPixels() || w <= 0 || height <= 0) return;
    for (int y = 0; y < height; ++y) {
        // Source row by nearest neighbour: a 60-row picture over 30 rows reads row 30 for y 15;
        // columns scale the same way.
        const int sy = y * picture.height() / height;
        for (int x = 0; x < w; ++x) {
            const uint16_t p = picture.pixel(x * picture.width() / w, sy);
            // Skin-key pixels are skipped, so what was painted before shows through.
            if (p != kSkinKey)
                ctx.page.fillRect(ctx.x(x), ctx.y(y), ctx.x(x), ctx.y(y), p);  // corners stay out
        }
    }
}

void CNoticeDlg::onPaint(PaintContext& ctx) {
    // The plain colour first, so skipped pixels and a missing picture still have a ground.
    ctx.page.fillRect(ctx.bounds.left, ctx.bounds.top, ctx.bounds.right - 1, ctx.bounds.bottom - 1,
                      kPlainGround);
    drawStretched(ctx, ground_, ctx.bounds.height());
    // The title strip goes over the ground, clipped to the window when it is shorter than 30 rows.
    drawStretched(ctx, title_, std::min(kTitleHeight, ctx.bounds.height()));
    const auto& lines = layout_.lines();
    if (lines.empty()) return;
    static constexpr Point kAround[] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    // Four copies shifted one pixel each way, then the ink on top, leave the outline as a
    // one-pixel border.
    for (const Point d : kAround)
        font_.draw(ctx.page, ctx.x(kTextX + d.x), ctx.y(kTitleY + d.y), lines[0], kTitleOutline);
    font_.draw(ctx.page, ctx.x(kTextX), ctx.y(kTitleY), lines[0], kTitleInk);
    for (size_t i = 1; i < lines.size(); ++i) {
        const int y = kBodyY + static_cast<int>(i - 1) * NoticeLayout::kLineHeight;
        // Lines from the first one below the window onward are not drawn.
        if (y >= ctx.bounds.height()) break;
        font_.draw(ctx.page, ctx.x(kTextX), ctx.y(y), lines[i], kBlack);
    }
}

bool CNoticeDlg::onKeyDown(const KeyEvent& e) {
    // Enter and Escape end the dialog just as OK does.
    if (e.key != kKeyReturn && e.key != kKeyEscape) return false;
    EventLoop::endModal(state_, kIdOk);
    return true;
}

void CNoticeDlg::onCommand(int id, int notifyCode, Window*) {
    if (id == kIdOk && notifyCode == CMyButton::kNotifyClicked) EventLoop::endModal(state_, kIdOk);
}

}  // namespace zembla
