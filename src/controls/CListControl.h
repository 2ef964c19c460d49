// A list in report form: rows of text cells under optional column headers,
// a small icon at the left of each row from a strip of equal icons (with one
// transparent colour), one selected row highlighted across its full width,
// and a scroll position (the first row shown) moved by the wheel, the keys
// and ensureVisible.
//
// The parent hears kMsgCommand with the control id and kNotifyClick when a
// row is clicked (the row is selected() by then), kNotifyDoubleClick for a
// second click and kNotifySelect when the keys move the selection.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Window.h"

namespace zembla {

class CPage;
class Font;

class CListControl : public Window {
  public:
    enum Notify : int { kNotifyClick = 1, kNotifyDoubleClick = 2, kNotifySelect = 3 };
    static constexpr int kNone = -1;

    struct Colours {
        uint16_t background = 0x7FFF;
        uint16_t text = 0x0000;
        uint16_t selection = 0x0010;
        uint16_t selectedText = 0x7FFF;
        uint16_t header = 0x6318;
    };

    void setFont(Font* font);  // not owned
    void setColours(const Colours& c);
    // The icons: a strip of iconWidth-wide pictures side by side, its full
    // height each; pixels of the key colour are not drawn. Not owned.
    void setIcons(const CPage* strip, int iconWidth, uint16_t key);
    void addColumn(std::string_view title, int width);
    void setHeaderVisible(bool on);

    int addRow(std::string_view firstCell, int icon = kNone);
    void setCell(int row, int column, std::string_view utf8);
    const std::string& cell(int row, int column) const;
    void setIcon(int row, int icon);
    int icon(int row) const;
    void removeRow(int row);
    void clear();
    int rowCount() const { return static_cast<int>(rows_.size()); }

    int selected() const { return selected_; }
    void select(int row);  // kNone clears
    int topRow() const { return top_; }
    void setTopRow(int row);
    void ensureVisible(int row);
    int rowHeight() const;
    int visibleRows() const;
    // The row under a point in the control's coordinates, or kNone.
    int rowAt(Point local) const;

    void onPaint(PaintContext& ctx) override;
    void onMouseDown(const MouseEvent& e) override;
    void onDoubleClick(const MouseEvent& e) override;
    void onMouseWheel(const MouseEvent& e) override;
    bool onKeyDown(const KeyEvent& e) override;

  private:
    struct Column {
        std::string title;
        int width;
    };
    struct Row {
        std::vector<std::string> cells;
        int icon;
    };
    bool validRow(int row) const { return row >= 0 && row < rowCount(); }
    int headerHeight() const;
    void drawRow(PaintContext& ctx, int row, int y);
    void drawIcon(PaintContext& ctx, int icon, int x, int y);

    Font* font_ = nullptr;
    Colours colours_;
    const CPage* icons_ = nullptr;
    int iconWidth_ = 0;
    uint16_t iconKey_ = 0;
    bool header_ = false;
    std::vector<Column> columns_;
    std::vector<Row> rows_;
    int selected_ = kNone;
    int top_ = 0;
};

}  // namespace zembla
