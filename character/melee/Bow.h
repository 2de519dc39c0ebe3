#pragma once

#include "character/melee/BaseMeleeWeapon.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"

namespace sk {

// A bow: it strikes as a melee weapon, and its arrow is shown and hidden by
// the events of the character's draw animation ("ShowArrow", "HideArrow").
class Bow : public BaseMeleeWeapon {
public:
    static void DeclareMessages(MessageTable& t);

    Handle<GameObject> arrow;
    Handle<GameObject> arrowLines;

    void ShowArrow();
    void HideArrow();
};

// Keeps a bow string pointed at its look point after every frame's animation.
class BowLine : public MonoBehaviour {
public:
    Handle<Transform> lookPoint;

    void LateUpdate() override;
};

}  // namespace sk
