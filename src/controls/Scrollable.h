// Scrollable: what a skinned scroll bar needs of the pane it scrolls. The
// pane counts in rows: its position is the first row shown, its range the
// largest first row (0 when everything shows).
#pragma once

namespace zembla {

class Scrollable {
  public:
    virtual int scrollRange() = 0;
    virtual int scrollPosition() = 0;
    // Rows shown at once (one page).
    virtual int pageRows() = 0;
    // Scrolls by rows, down when positive; the pane clamps.
    virtual void scrollRows(int rows) = 0;

  protected:
    ~Scrollable() = default;
};

}  // namespace zembla
