#pragma once

#include <optional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

class Button;

// A click of the button on this object calls a named handler on the target
// object (its class's message table), with an optional int argument: the
// handler binding of a widget tree kept as data, so it survives copies.
class ButtonMessage : public MonoBehaviour {
public:
    Handle<GameObject> target;
    std::string method;
    std::optional<int> argument;

    void Awake() override;

    // Adds a binding to the button's object.
    static ButtonMessage& Bind(Button& button, GameObject& target, std::string method,
                               std::optional<int> argument = std::nullopt);

private:
    void Send() const;
};

}  // namespace sk
