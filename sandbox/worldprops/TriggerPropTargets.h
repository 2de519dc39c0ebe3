#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

class Door;
class ElevatorTrigger;
class TextureChangerTrigger;
class TVTrigger;
class LampTrigger;
class BombTrigger;
class AnimatedObjectTrigger;
class CameraTrigger;

// The kinds of trigger prop the match window has buttons for.
enum class TriggerPropKind : int {
    Door,
    AnimatedObject,
    Elevator,
    TV,
    Lamp,
    Camera,
    Bomb,
    TextureChanger,
};

// The trigger props our own character stands at (any character, for a
// camera), remembered per world for the match window's buttons. A prop is
// forgotten only while it is the one remembered. Each change also shows or
// hides the matching buttons of the world's window, when there is one.
class TriggerPropTargets {
public:
    static TriggerPropTargets& Current();

    void SetDoorTarget(Door& door);
    void ClearDoorTarget(Door& door);
    void SetAnimatedObjectTarget(AnimatedObjectTrigger& object);
    void ClearAnimatedObjectTarget(AnimatedObjectTrigger& object);
    void SetElevatorTarget(ElevatorTrigger& lift);
    void ClearElevatorTarget(ElevatorTrigger& lift);
    void SetTVTarget(TVTrigger& tv);
    void ClearTVTarget(TVTrigger& tv);
    // The lamp button's lamp.
    void SetLampTarget(LampTrigger& lamp);
    void ClearLampTarget(LampTrigger& lamp);
    // The bomb button's bomb.
    void SetBombTarget(BombTrigger& bomb);
    void ClearBombTarget(BombTrigger& bomb);
    // The camera button's camera.
    void SetCameraTarget(CameraTrigger& camera);
    void ClearCameraTarget(CameraTrigger& camera);
    // The texture button's changer.
    void SetTextureChangerTarget(TextureChangerTrigger& changer);
    void ClearTextureChangerTarget(TextureChangerTrigger& changer);
    // Our character died or respawned: all but the texture changer are forgotten
    // (the window, which calls this, hides their buttons); the texture changer
    // stays, as the window keeps its button.
    void ForgetAll();

    Door* door() const { return door_.Get(); }
    AnimatedObjectTrigger* animatedObject() const { return animatedObject_.Get(); }
    ElevatorTrigger* elevator() const { return elevator_.Get(); }
    TextureChangerTrigger* textureChanger() const { return textureChanger_.Get(); }
    TVTrigger* tv() const { return tv_.Get(); }
    LampTrigger* lamp() const { return lamp_.Get(); }
    BombTrigger* bomb() const { return bomb_.Get(); }
    CameraTrigger* camera() const { return camera_.Get(); }
    // Whether the interact button has something of these props to act on.
    bool HasTarget() const {
        return door() != nullptr || animatedObject() != nullptr || elevator() != nullptr ||
               tv() != nullptr;
    }
    // The interact button's props ahead of a piston: the first remembered of
    // door, animated object and lift acts; false when none is.
    bool InteractBeforePiston();
    // The interact button without a piston: those, then the television's
    // next channel; false when none is remembered.
    bool Interact();

private:
    Handle<Door> door_;
    Handle<AnimatedObjectTrigger> animatedObject_;
    Handle<ElevatorTrigger> elevator_;
    Handle<TextureChangerTrigger> textureChanger_;
    Handle<TVTrigger> tv_;
    Handle<LampTrigger> lamp_;
    Handle<BombTrigger> bomb_;
    Handle<CameraTrigger> camera_;
};

}  // namespace sk
