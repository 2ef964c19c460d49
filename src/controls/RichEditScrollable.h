// A rich edit pane seen as a Scrollable, for the skinned scroll bar beside it.
#pragma once

#include <algorithm>

#include "controls/CRichEdit.h"
#include "controls/Scrollable.h"

namespace zembla {

class RichEditScrollable final : public Scrollable {
  public:
    explicit RichEditScrollable(CRichEdit& pane) : pane_(pane) {}

    int scrollRange() override {
        return std::max(0, static_cast<int>(pane_.lineCount()) - pane_.visibleLineCount());
    }
    int scrollPosition() override { return pane_.firstVisibleLine(); }
    int pageRows() override { return pane_.visibleLineCount(); }
    void scrollRows(int rows) override { pane_.scrollBy(rows); }

  private:
    CRichEdit& pane_;
};

}  // namespace zembla
