#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

class Door;
class ElevatorTrigger;
class TextureChangerTrigger;

// The trigger props our own character stands at, remembered per world in
// the order the match window's interact button serves them: door first,
// then lift. A prop is forgotten only while it is the one remembered.
class TriggerPropTargets {
public:
    static TriggerPropTargets& Current();

    void SetDoorTarget(Door& door);
    void ClearDoorTarget(Door& door);
    void SetElevatorTarget(ElevatorTrigger& lift);
    void ClearElevatorTarget(ElevatorTrigger& lift);
    // The texture button's changer.
    void SetTextureChangerTarget(TextureChangerTrigger& changer);
    void ClearTextureChangerTarget(TextureChangerTrigger& changer);
    // Our character died or respawned: the door and the lift are forgotten;
    // the texture changer stays, as the window keeps its button.
    void ForgetAll();

    Door* door() const { return door_.Get(); }
    ElevatorTrigger* elevator() const { return elevator_.Get(); }
    TextureChangerTrigger* textureChanger() const { return textureChanger_.Get(); }
    // Whether the interact button has something to act on.
    bool HasTarget() const { return door() != nullptr || elevator() != nullptr; }
    // The interact button: the first remembered prop acts; false when none is.
    bool Interact();

private:
    Handle<Door> door_;
    Handle<ElevatorTrigger> elevator_;
    Handle<TextureChangerTrigger> textureChanger_;
};

}  // namespace sk
