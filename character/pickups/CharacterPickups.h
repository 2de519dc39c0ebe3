#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

class CharacterMotor;
class Collider;

// What a character's body does when it walks into a pickup's trigger, by the
// trigger's tag. Ammunition goes to whichever copy touched it (and the pickup
// goes on that client); grenades and hearts only to the owner's character, so
// a copy that brushes one leaves it lying. A pickup that is taken once for the
// room (an IPickupClaim: the map's bonuses and loot drops) is only asked for,
// by the owner's character when it could take it; the arbiter then hands it
// to the first asker (Grant) and removes it everywhere.
class CharacterPickups : public MonoBehaviour {
public:
    // A heart heals this much, up to the character's maximum.
    static constexpr float kLifeHeal = 20.0f;

    Handle<CharacterMotor> character;  // found on the object when unset

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

    // The owner's character was granted `pickup`: it takes it as a touch
    // would; true when it did (the caller removes the pickup either way).
    bool Grant(GameObject& pickup);

private:
    bool IsOwner() const;
    // Whether the owner's character would take `pickup` now.
    bool WouldTake(CharacterMotor& motor, const GameObject& pickup) const;
    // Applies the pickup; true when it was taken (so it goes).
    bool Take(CharacterMotor& motor, GameObject& pickup);
};

}  // namespace sk
