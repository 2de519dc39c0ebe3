#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

class CharacterMotor;
class Collider;

// What a character's body does when it walks into a pickup's trigger, by the
// trigger's tag. Ammunition goes to whichever copy touched it (and the pickup
// goes on that client); grenades and hearts only to the owner's character, so
// a copy that brushes one leaves it lying. Which client removes a pickup for
// the room is the pickups' own business (match/pickups), told by its destroy.
class CharacterPickups : public MonoBehaviour {
public:
    // A heart heals this much, up to the character's maximum.
    static constexpr float kLifeHeal = 20.0f;

    Handle<CharacterMotor> character;  // found on the object when unset

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

private:
    // Applies the pickup; true when it was taken (so it goes).
    bool Take(CharacterMotor& motor, GameObject& pickup);
};

}  // namespace sk
