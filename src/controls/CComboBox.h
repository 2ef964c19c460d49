// A combo box: a drop-down list of texts, either a plain choice (the chosen
// text shown in the box) or editable (an edit box the list fills in). The
// arrow at the right, a click on a plain box, Alt+Down or F4 open the list;
// a row clicked or Enter chooses, Escape or the focus leaving closes it.
// Up and Down on a closed plain box step through the choices.
//
// The list opens inside the box's top-level window (so it takes input under
// a modal dialog): below the box when it fits there, otherwise above it.
//
// The parent hears kMsgCommand with the control id and kNotifySelChange when
// the choice changes, and the edit box's own notices for typed text.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/CEditBox.h"
#include "controls/CListControl.h"
#include "platform/Window.h"

namespace zembla {

class Font;

class CComboBox : public Window {
  public:
    static constexpr int kNotifySelChange = 1;
    static constexpr int kNone = -1;
    static constexpr int kArrowWidth = 16;

    explicit CComboBox(bool editable = false);
    ~CComboBox() override;

    void setFont(Font* font);  // not owned; set before create for the edit box
    void setMaxVisibleRows(int rows) { maxRows_ = rows < 1 ? 1 : rows; }
    void setMaxBytes(size_t cp949Bytes) { edit_.setMaxBytes(cp949Bytes); }

    int addItem(std::string_view utf8);
    void clearItems();
    int itemCount() const { return static_cast<int>(items_.size()); }
    const std::string& item(int index) const;
    int selected() const { return selected_; }
    void select(int index);  // kNone clears
    // The text shown: the chosen item, or what was typed into an editable box.
    std::string text() const;

    bool isOpen() const { return list_.exists() && list_.isVisible(); }
    void open();
    void close();

    void onCreate() override;
    void onDestroy() override;
    void onPaint(PaintContext& ctx) override;
    void onMouseDown(const MouseEvent& e) override;
    bool onKeyDown(const KeyEvent& e) override;
    void onCommand(int id, int notifyCode, Window* from) override;

  private:
    // The list while open: reports picks and the focus leaving to the box.
    class DropList : public CListControl {
      public:
        explicit DropList(CComboBox& owner) : owner_(owner) {}
        void onMouseDown(const MouseEvent& e) override;
        bool onKeyDown(const KeyEvent& e) override;
        void onFocusChange(bool gained, Window* other) override;

      private:
        CComboBox& owner_;
    };

    void choose(int index);
    void showChoice();

    bool editable_;
    Font* font_ = nullptr;
    std::vector<std::string> items_;
    int selected_ = kNone;
    int maxRows_ = 8;
    CEditBox edit_;
    DropList list_{*this};
};

}  // namespace zembla
