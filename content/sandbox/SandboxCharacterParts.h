#pragma once

namespace sk {

class GameObject;

// What a character carries for the sandbox: the held-prop manager, the point
// in front of the player where props are placed, and the connection line
// (hidden until the player holds a prop). The character templates call it.
class SandboxCharacterParts {
public:
    static constexpr const char* kItemPivot = "ItemPivot";
    static constexpr const char* kConnectionLine = "ConnectionLine";

    static void AddTo(GameObject& character);
};

}  // namespace sk
