#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Handle.h"
#include "platform/ui/InputRules.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchKeyboard.h"
#include "platform/ui/WidgetEvent.h"

namespace sk {

// A text input. A click focuses it; on a touch device focusing opens the touch
// keyboard, elsewhere the keys typed into the world's input edit it. The text
// obeys the content type and the character limit however it is set; the label
// shows it (asterisks for passwords) and the placeholder is shown while it is
// empty. onEndEdit fires when the field loses focus or is submitted.
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    WidgetEvent<const std::string&> onValueChanged;
    WidgetEvent<const std::string&> onEndEdit;
    WidgetEvent<const std::string&> onSubmit;

    const std::string& text() const { return text_; }
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);
    // What the label shows.
    std::string displayText() const { return rules_.Display(text_); }

    InputContentType contentType() const { return rules_.contentType; }
    void SetContentType(InputContentType type);
    InputLineType lineType() const { return rules_.lineType; }
    void SetLineType(InputLineType type);
    // UTF-16 units, 0 = none. Cuts the current text.
    int characterLimit() const { return rules_.characterLimit; }
    void SetCharacterLimit(int limit);
    char32_t asteriskChar() const { return rules_.asteriskChar; }
    void SetAsteriskChar(char32_t c);
    bool readOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    TouchKeyboardType keyboardType() const { return keyboardType_; }
    void SetKeyboardType(TouchKeyboardType type) { keyboardType_ = type; }

    Text* textComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* graphic);

    bool isFocused() const { return focused_; }
    std::size_t caretPosition() const { return caret_; }
    void SetCaretPosition(std::size_t position);
    // The keyboard this field opened, while it is focused on a touch device.
    std::shared_ptr<TouchKeyboard> keyboard() const { return keyboard_; }

    void ActivateInputField();
    void DeactivateInputField();
    // Editing as a user does it (keys or a test).
    void TypeText(std::string_view typed);
    void Backspace();
    // Return on a single line field: submit and end the edit.
    void Submit();

    void Update() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& event) override;
    void OnSelect() override;
    void OnDeselect() override;

private:
    void Assign(std::string value, bool notify);
    void UpdateLabel();
    void EndEdit(bool submitted);

    std::string text_;
    std::string textBeforeEdit_;
    InputRules rules_;
    Handle<Text> textComponent_;
    Handle<Graphic> placeholder_;
    std::shared_ptr<TouchKeyboard> keyboard_;
    TouchKeyboardType keyboardType_ = TouchKeyboardType::Default;
    std::size_t caret_ = 0;
    bool readOnly_ = false;
    bool focused_ = false;
};

}  // namespace sk
