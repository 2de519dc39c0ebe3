/*
 * Turns a click on the object's own button into a named message to another object. Awake hooks
 * Send to the button, and Send reads target, method and argument at each click. That is why Bind
 * can fill them in after adding the component.
 */
#include "menus/common/ButtonMessage.h"

#include "platform/engine/Debug.h"
#include "platform/ui/Button.h"

namespace sk {

void ButtonMessage::Awake() {
    if (Button* button = gameObject().GetComponent<Button>())
        button->onClick.AddListener(*this, [this] { Send(); });
}

void ButtonMessage::Send() const {
    const GameObject* receiver = target.Get();
    if (receiver == nullptr)
        return;
    const int handled =
        argument ? receiver->SendMessage(method, *argument) : receiver->SendMessage(method);
    // A misspelt method name would otherwise do nothing without a trace, so a message that reached
    // no handler is logged.
    if (handled == 0)
        Debug::LogWarning("ButtonMessage: nothing handles " + method + " on " + receiver->name());
}

ButtonMessage& ButtonMessage::Bind(Button& button, GameObject& target, std::string method,
                                   std::optional<int> argument) {
    ButtonMessage& binding = button.gameObject().AddComponent<ButtonMessage>();
    binding.target = &target;
    binding.method = std::move(method);
    binding.argument = argument;
    return binding;
}

}  // namespace sk
