#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace sk {

enum class TouchKeyboardType {
    Default,
    ASCIICapable,
    NumbersAndPunctuation,
    URL,
    NumberPad,
    PhonePad,
    NamePhonePad,
    EmailAddress,
    Social,
    Search,
};

enum class TouchKeyboardStatus { Visible, Done, Canceled, LostFocus };

struct TouchKeyboardOptions {
    TouchKeyboardType type = TouchKeyboardType::Default;
    bool autocorrection = true;
    bool multiline = false;
    bool secure = false;
    bool alert = false;
    std::string placeholder;
    // UTF-16 units, 0 = none.
    int characterLimit = 0;
};

// The on-screen keyboard of a phone. Game code opens it and polls text and
// status; the window (or a test) types into it and presses done or cancel.
// One keyboard is open per world; opening another makes the old one lose focus.
// Every opening is recorded by the world's TouchKeyboardHost for tests.
class TouchKeyboard {
public:
    // Opens a keyboard in the current world.
    static std::shared_ptr<TouchKeyboard> Open(std::string text, TouchKeyboardOptions options = {});
    // The keyboard open in the current world, or nullptr.
    static std::shared_ptr<TouchKeyboard> Current();

    TouchKeyboard(std::string text, TouchKeyboardOptions options);

    const std::string& text() const { return text_; }
    // Cut to the character limit.
    void SetText(std::string_view text);
    const TouchKeyboardOptions& options() const { return options_; }
    TouchKeyboardStatus status() const { return status_; }
    bool active() const { return status_ == TouchKeyboardStatus::Visible; }
    // Hiding a visible keyboard from code reads as lost focus.
    void SetActive(bool active);
    bool done() const { return status_ == TouchKeyboardStatus::Done; }
    bool wasCanceled() const { return status_ == TouchKeyboardStatus::Canceled; }

    // ---- the user's side (window or test) ----
    void Type(std::string_view typed);
    void Backspace();
    void PressDone();
    void PressCancel();
    void LoseFocus();

private:
    std::string text_;
    TouchKeyboardOptions options_;
    TouchKeyboardStatus status_ = TouchKeyboardStatus::Visible;
};

}  // namespace sk
