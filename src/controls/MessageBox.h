// The program's message box: a caption, a text wrapped to the box's width and
// OK or Yes and No, shown as a modal dialog centred on the desktop. Enter
// chooses OK or Yes, Escape and the close request OK or No.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "controls/CStaticText.h"
#include "controls/PushButton.h"
#include "platform/EventLoop.h"
#include "platform/Window.h"

namespace zembla {

class Font;
class WindowManager;

enum class MessageBoxButtons { Ok, YesNo };
// The values of the classic dialog results; Cancel when the program quits
// under the box.
enum class MessageBoxResult { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

class MessageBoxDialog : public Window {
  public:
    enum ControlId : int { kIdText = 1046, kIdFirstButton = 1, kIdSecondButton = 2 };

    MessageBoxDialog(std::string_view text, std::string_view caption, MessageBoxButtons buttons, Font& font);
    ~MessageBoxDialog() override;

    // Creates the box under the desktop and runs it until a button, Enter,
    // Escape or the close request ends it.
    MessageBoxResult run(WindowManager& windows);

    void onPaint(PaintContext& ctx) override;
    bool onKeyDown(const KeyEvent& e) override;
    void onCommand(int id, int notifyCode, Window* from) override;
    void onClose() override;

  private:
    Rect layout(const Rect& desktop);
    void end(MessageBoxResult result);
    MessageBoxResult defaultResult() const;
    MessageBoxResult cancelResult() const;

    std::string text_;
    std::string caption_;
    MessageBoxButtons buttons_;
    Font& font_;
    CStaticText label_;
    PushButton first_, second_;
    ModalState state_;
};

// Shows a message box and returns the button chosen. Without a font the
// box opens "굴림" at 12 pixels; Cancel when no font can be found.
MessageBoxResult runMessageBox(WindowManager& windows, std::string_view text, std::string_view caption,
                               MessageBoxButtons buttons, Font* font = nullptr);

}  // namespace zembla
