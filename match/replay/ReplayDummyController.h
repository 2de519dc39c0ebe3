#pragma once

#include <string>
#include <vector>

#include "character/weapons/BaseWeaponScript.h"
#include "match/replay/EntityFrame.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/media/Camera.h"

namespace sk {

// The stand-in of a recorded character during a replay: it takes the pose,
// animation, weapon and shooting of each frame it is given.
class ReplayDummyController : public MonoBehaviour {
public:
    static constexpr const char* kMuzzleFlash = "ReplayMuzzleFlash";

    Handle<Animator> animator;
    Handle<Transform> topBody;
    Handle<Camera> dummyCamera;
    std::vector<Handle<GameObject>> headObjects;
    std::vector<Handle<BaseWeaponScript>> allWeapons;
    // Where the weapon models are held (the right hand).
    Handle<Transform> weaponHolder;
    Handle<BaseWeaponScript> shownWeapon;
    std::string shownSkinId;
    bool isShootingShown = false;

    void ApplyFrame(float spineX, const EntityFrame& frame);
    void ShowWeapon(const std::string& weaponId, const std::string& skinId);
    void SetShootingEffects(bool shooting);
    void SetDummyVisible(bool visible);

    // Adds a copy of a weapon template to the hand, hidden until a frame
    // shows it; a gun without effects of its own gets a muzzle flash, so a
    // replayed shot is seen. Nothing when a weapon of that id is carried.
    void CarryWeapon(const GameObject& weaponTemplate);
    bool Carries(const std::string& weaponId) const;
};

}  // namespace sk
