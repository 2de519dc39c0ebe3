/*
 * Keeps a two-point line between the owner's weapon muzzle and endPos. Start finds the owner and
 * loads the shared visibility switch; LateUpdate then redraws the line each frame from the current
 * muzzle and whatever end point was last set.
 */
#include "sandbox/building/InventoryConnectionLine.h"

#include "character/motor/CharacterMotor.h"
#include "platform/device/Preferences.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace sk {

WorldStatic<bool> InventoryConnectionLine::IsEnabledGlobal{true};

InventoryConnectionLine::InventoryConnectionLine(const InventoryConnectionLine& other) = default;

// A preference not yet stored reads as 1, so lines show by default.
void InventoryConnectionLine::Start() {
    *IsEnabledGlobal = world().preferences().GetInt(kVisibilityKey, 1) == 1;
    owner = GetComponentInParent<CharacterMotor>(true);
    startPos = Muzzle();
}

Transform* InventoryConnectionLine::Muzzle() const {
    const CharacterMotor* character = owner.Get();
    if (character == nullptr)
        return nullptr;
    const PlayerWeaponManager* weapons = character->playerWeaponManager.Get();
    return weapons != nullptr ? &weapons->GetMuzzleTransform() : nullptr;
}

void InventoryConnectionLine::LateUpdate() {
    LineRenderer* line = lineRenderer.Get();
    if (line == nullptr)
        return;
    // Only the renderer is switched off. This component keeps running, so the line returns once
    // the switch is on again.
    if (!*IsEnabledGlobal) {
        if (line->enabled())
            line->SetEnabled(false);
        return;
    }
    if (!line->enabled())
        line->SetEnabled(true);
    // With no owner or weapon manager the last points stay.
    if (Transform* muzzle = Muzzle()) {
        startPos = muzzle;
        line->SetPositionCount(2);
        line->SetPosition(0, muzzle->position());
        line->SetPosition(1, endPos);
    }
}

void InventoryConnectionLine::SetVisible(bool visible) {
    gameObject().SetActive(visible);
}

}  // namespace sk
