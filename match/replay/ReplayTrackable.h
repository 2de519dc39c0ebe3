#pragma once

#include <vector>

#include "match/replay/ObjectFrame.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "vehicles/bots/InvZombie.h"

namespace sk {

// A world object that appears in replays: it records its pose while the
// replay records, and during playback a stripped copy of it (its ghost)
// takes the recorded poses while the live object is hidden.
class ReplayTrackable : public MonoBehaviour {
public:
    enum class EntityType { Item = 0, Zombie = 1, Car = 2, Other = 3 };
    static constexpr const char* kGhostSuffix = "_ReplayGhost";

    EntityType type = EntityType::Other;
    std::vector<ObjectFrame> frames;
    Handle<GameObject> ghost;
    Handle<Animator> ghostAnimator;
    Handle<Animator> animator;
    Handle<InvZombie> zombie;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void CaptureFrame(float time);
    void CreateGhost();
    void ApplyPlayback(float time);
    void RemoveGhost();

private:
    bool IsZombie() const;
    bool wasActive_ = true;
    bool ghostDead_ = false;
};

}  // namespace sk
