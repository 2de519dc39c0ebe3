#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

class Button;

// Holding controls bound by name: the press of the button on this object
// calls `pressMethod` on the target object (its class's message table) and
// the release calls `releaseMethod`. Kept as data, the binding survives copies
// of a widget tree (a target inside the copied tree is the copy's).
class ButtonHoldMessage : public MonoBehaviour {
public:
    Handle<GameObject> target;
    std::string pressMethod;
    std::string releaseMethod;

    void Awake() override;

    // Adds a binding to the button's object.
    static ButtonHoldMessage& Bind(Button& button, GameObject& target, std::string pressMethod,
                                   std::string releaseMethod);

private:
    void Send(const std::string& method) const;
};

}  // namespace sk
