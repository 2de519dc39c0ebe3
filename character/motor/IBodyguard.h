#pragma once

namespace sk {

class Bodyguard;
class CharacterMotor;

// What the character needs of the bodyguard it spawns (the bodyguard lives
// above the character in the build, so the character reaches it through
// this).
class IBodyguard {
public:
    virtual ~IBodyguard() = default;
    // Sets the guarded character and makes this the character's `myBodyguard`.
    virtual void SetOwner(CharacterMotor& owner) = 0;
    // The bodyguard goes for every client.
    virtual void Dismiss() = 0;
    virtual Bodyguard* AsBodyguard() = 0;
};

}  // namespace sk
