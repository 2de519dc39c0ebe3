/*
 * Runs the editing of a text field from focus to end of edit. New text passes through the input
 * rules, is stored with a caret counted in code points, and reaches the label before listeners
 * hear of it. The focus flag gates the per-frame update, which follows the touch keyboard if one
 * is open and otherwise the typed keys. Submitting, losing the selection and being disabled all
 * finish in the same end-of-edit step, which does its work once per focus.
 */
#include "platform/ui/InputField.h"

#include "platform/device/InputState.h"
#include "platform/engine/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Utf8.h"

namespace sk {

void InputField::SetText(std::string_view value) {
    Assign(rules_.Sanitize(value), true);
}

void InputField::SetTextWithoutNotify(std::string_view value) {
    Assign(rules_.Sanitize(value), false);
}

// Expects text that has already been through the rules. Setting an equal text refreshes the label
// but leaves the caret alone and fires no event.
void InputField::Assign(std::string value, bool notify) {
    if (value == text_) {
        UpdateLabel();
        return;
    }
    text_ = std::move(value);
    caret_ = detail::DecodeUtf8(text_).size();
    // An open keyboard must get the new text too, or the next Update would read the old one back
    // from it.
    if (keyboard_ && keyboard_->text() != text_) {
        keyboard_->SetText(text_);
    }
    UpdateLabel();
    if (notify) {
        onValueChanged.Invoke(text_);
    }
}

void InputField::SetContentType(InputContentType type) {
    rules_.contentType = type;
    if (type == InputContentType::IntegerNumber || type == InputContentType::DecimalNumber ||
        type == InputContentType::Pin) {
        // This replaces an earlier SetKeyboardType, so a different keyboard has to be chosen after
        // the content type.
        keyboardType_ = TouchKeyboardType::NumberPad;
    } else if (type == InputContentType::EmailAddress) {
        keyboardType_ = TouchKeyboardType::EmailAddress;
    }
    UpdateLabel();
}

void InputField::SetLineType(InputLineType type) {
    rules_.lineType = type;
}

void InputField::SetCharacterLimit(int limit) {
    rules_.characterLimit = limit < 0 ? 0 : limit;
    // Setting the text again applies the new limit: with limit 3, "hello" becomes "hel" and
    // onValueChanged fires. A text that already fits causes no event.
    SetText(text_);
}

void InputField::SetAsteriskChar(char32_t c) {
    rules_.asteriskChar = c;
    UpdateLabel();
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = Handle<Text>(text);
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* graphic) {
    placeholder_ = Handle<Graphic>(graphic);
    UpdateLabel();
}

void InputField::SetCaretPosition(std::size_t position) {
    // The position counts code points, not bytes: "añb" takes 4 bytes but its last position is 3.
    caret_ = std::min(position, detail::DecodeUtf8(text_).size());
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent_.Get()) {
        t->SetText(displayText());
    }
    if (Graphic* p = placeholder_.Get()) {
        p->SetEnabled(text_.empty());
    }
}

void InputField::ActivateInputField() {
    // A second call while focused must not open another keyboard or overwrite textBeforeEdit_.
    if (focused_ || !IsInteractable()) {
        return;
    }
    focused_ = true;
    textBeforeEdit_ = text_;
    caret_ = detail::DecodeUtf8(text_).size();
    World::Scope scope(world());
    // A read-only field still takes focus, but without a keyboard.
    if (world().input().touchSupported() && !readOnly_) {
        TouchKeyboardOptions options;
        options.type = keyboardType_;
        options.multiline = rules_.multiLine();
        options.secure = InputRules::IsPassword(rules_.contentType);
        options.characterLimit = rules_.characterLimit;
        if (auto* p = dynamic_cast<Text*>(placeholder_.Get())) {
            options.placeholder = p->text();
        }
        keyboard_ = TouchKeyboard::Open(text_, options);
    }
    world().Service<EventSystem>().SetSelectedGameObject(&gameObject());
}

void InputField::DeactivateInputField() {
    EndEdit(false);
}

void InputField::EndEdit(bool submitted) {
    if (!focused_) {
        return;
    }
    // Cleared before the deselection below, so that a call coming back through OnDeselect returns
    // at once and the end events fire only once.
    focused_ = false;
    if (keyboard_) {
        keyboard_->SetActive(false);
        keyboard_.reset();
    }
    World::Scope scope(world());
    auto& events = world().Service<EventSystem>();
    if (events.currentSelectedGameObject() == &gameObject()) {
        events.SetSelectedGameObject(nullptr);
    }
    // Listeners run after focus and keyboard are gone, so one of them may activate the field
    // again. On a submit onSubmit comes before onEndEdit.
    if (submitted) {
        onSubmit.Invoke(text_);
    }
    onEndEdit.Invoke(text_);
}

// Does not require focus. Characters the rules refuse are dropped, and onValueChanged fires once
// for the whole string if the text changed.
void InputField::TypeText(std::string_view typed) {
    if (readOnly_ || !IsInteractable()) {
        return;
    }
    InputEdit e = rules_.Insert(text_, caret_, typed);
    // Compared before e.text is moved from.
    const bool changed = e.text != text_;
    text_ = std::move(e.text);
    caret_ = e.caret;
    if (changed) {
        UpdateLabel();
        onValueChanged.Invoke(text_);
    }
}

void InputField::Backspace() {
    // With the caret above 0 a character is certain to go, so no comparison is needed before the
    // event.
    if (readOnly_ || !IsInteractable() || caret_ == 0) {
        return;
    }
    InputEdit e = InputRules::Backspace(text_, caret_);
    text_ = std::move(e.text);
    caret_ = e.caret;
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

void InputField::Submit() {
    if (focused_) {
        EndEdit(true);
    }
}

void InputField::Update() {
    if (!focused_) {
        return;
    }
    if (keyboard_) {
        // The text is taken over before the status is looked at, so a keyboard that is already
        // Done still submits its last characters.
        if (keyboard_->text() != text_) {
            Assign(rules_.Sanitize(keyboard_->text()), true);
        }
        switch (keyboard_->status()) {
            case TouchKeyboardStatus::Visible:
                break;
            case TouchKeyboardStatus::Done:
                EndEdit(true);
                break;
            case TouchKeyboardStatus::Canceled:
                // Cancelling brings back the text from before the edit, and onEndEdit then reports
                // that text.
                Assign(textBeforeEdit_, true);
                EndEdit(false);
                break;
            case TouchKeyboardStatus::LostFocus:
                EndEdit(false);
                break;
        }
        return;
    }
    const InputState& input = world().input();
    for (char32_t ch : detail::DecodeUtf8(input.inputString())) {
        // A submit in the middle of the string ends the edit and drops the rest: "ab\ncd" types
        // "ab", submits and ignores "cd".
        if (!focused_) {
            return;
        }
        if (ch == U'\b') {
            Backspace();
        } else if ((ch == U'\n' || ch == U'\r') &&
                   rules_.lineType != InputLineType::MultiLineNewline) {
            Submit();
        } else {
            std::string one;
            detail::AppendUtf8(one, ch);
            TypeText(one);
        }
    }
    // Covers a Backspace key press that put no '\b' in the input string; checking the string keeps
    // one press from deleting twice. Return below works the same way.
    if (focused_ && input.GetKeyDown(KeyCode::Backspace) &&
        input.inputString().find('\b') == std::string::npos) {
        Backspace();
    }
    if (focused_ && input.GetKeyDown(KeyCode::Return) &&
        rules_.lineType != InputLineType::MultiLineNewline &&
        input.inputString().find_first_of("\r\n") == std::string::npos) {
        Submit();
    }
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) {
        ActivateInputField();
    }
}

// Being selected does not start an edit; a click or ActivateInputField does.
void InputField::OnSelect() {}

void InputField::OnDeselect() {
    DeactivateInputField();
}

}  // namespace sk
