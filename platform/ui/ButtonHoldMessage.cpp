#include "platform/ui/ButtonHoldMessage.h"

#include <utility>

#include "platform/engine/Debug.h"
#include "platform/ui/Button.h"

namespace sk {

void ButtonHoldMessage::Awake() {
    if (Button* button = gameObject().GetComponent<Button>()) {
        button->onPress.AddListener(*this, [this] { Send(pressMethod); });
        button->onRelease.AddListener(*this, [this] { Send(releaseMethod); });
    }
}

void ButtonHoldMessage::Send(const std::string& method) const {
    const GameObject* receiver = target.Get();
    // A hidden target hears no messages and lets go on its own (OnDisable); the
    // release the event system sends when the panel hides is no fault.
    if (receiver == nullptr || method.empty() || !receiver->activeInHierarchy())
        return;
    if (receiver->SendMessage(method) == 0)
        Debug::LogWarning("ButtonHoldMessage: nothing handles " + method + " on " +
                          receiver->name());
}

ButtonHoldMessage& ButtonHoldMessage::Bind(Button& button, GameObject& target,
                                           std::string pressMethod, std::string releaseMethod) {
    ButtonHoldMessage& binding = button.gameObject().AddComponent<ButtonHoldMessage>();
    binding.target = &target;
    binding.pressMethod = std::move(pressMethod);
    binding.releaseMethod = std::move(releaseMethod);
    return binding;
}

}  // namespace sk
