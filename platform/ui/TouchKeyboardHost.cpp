/*
 * Keeps the latest keyboard of a world and a log of every opening.
 */
#include "platform/ui/TouchKeyboardHost.h"

namespace sk {

TouchKeyboardHost::TouchKeyboardHost(World&) {}

std::shared_ptr<TouchKeyboard> TouchKeyboardHost::Open(std::string text,
                                                       TouchKeyboardOptions options) {
    if (current_) {
        current_->LoseFocus();
    }
    // Logged before the moves below empty the arguments, and so with the text as requested, before
    // any limit cuts it.
    openings_.push_back({text, options});
    current_ = std::make_shared<TouchKeyboard>(std::move(text), std::move(options));
    return current_;
}

std::shared_ptr<TouchKeyboard> TouchKeyboardHost::current() const {
    return current_ && current_->active() ? current_ : nullptr;
}

}  // namespace sk
