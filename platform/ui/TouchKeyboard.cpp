/*
 * Models the on-screen keyboard as a text and a status, with opening and lookup delegated to the
 * current world's host. Typed and assigned text both pass through SetText, so one set of rules
 * applies, and the user's actions work only while the keyboard is visible.
 */
#include "platform/ui/TouchKeyboard.h"

#include "platform/engine/World.h"
#include "platform/ui/InputRules.h"
#include "platform/ui/TouchKeyboardHost.h"
#include "platform/ui/Utf8.h"

namespace sk {

// Needs a current world, unlike Current, which returns null without one.
std::shared_ptr<TouchKeyboard> TouchKeyboard::Open(std::string text, TouchKeyboardOptions options) {
    return World::Current()->Service<TouchKeyboardHost>().Open(std::move(text), std::move(options));
}

std::shared_ptr<TouchKeyboard> TouchKeyboard::Current() {
    World* w = World::Current();
    return w == nullptr ? nullptr : w->Service<TouchKeyboardHost>().current();
}

TouchKeyboard::TouchKeyboard(std::string text, TouchKeyboardOptions options)
    : options_(std::move(options)) {
    SetText(text);
}

void TouchKeyboard::SetText(std::string_view text) {
    InputRules rules;
    rules.lineType =
        options_.multiline ? InputLineType::MultiLineNewline : InputLineType::SingleLine;
    rules.characterLimit = options_.characterLimit;
    text_ = rules.Sanitize(text);
}

void TouchKeyboard::SetActive(bool active) {
    // A keyboard already done or cancelled keeps that result when hidden; activating makes it
    // visible again from any status.
    if (!active && status_ == TouchKeyboardStatus::Visible) {
        status_ = TouchKeyboardStatus::LostFocus;
    } else if (active) {
        status_ = TouchKeyboardStatus::Visible;
    }
}

void TouchKeyboard::Type(std::string_view typed) {
    if (!active()) {
        return;
    }
    std::string next = text_;
    next.append(typed);
    SetText(next);
}

void TouchKeyboard::Backspace() {
    if (active()) {
        // The position is counted in decoded characters, not bytes: "é" is two bytes but counts as
        // one.
        text_ = InputRules::Backspace(text_, detail::DecodeUtf8(text_).size()).text;
    }
}

void TouchKeyboard::PressDone() {
    if (active()) {
        status_ = TouchKeyboardStatus::Done;
    }
}

void TouchKeyboard::PressCancel() {
    if (active()) {
        status_ = TouchKeyboardStatus::Canceled;
    }
}

void TouchKeyboard::LoseFocus() {
    SetActive(false);
}

}  // namespace sk
