#pragma once

#include <vector>

#include "character/motor/CameraMode.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

class GameObject;

// How the third-person camera follows in one of its modes.
struct TPSCamSettings {
    // Wanted distance from the pivot to the camera, metres; 0 marks an entry
    // that overrides nothing.
    float normalDistanceFromPivotToCamera = 1.0f;
    float maxTopAng = 75.0f;           // pitch limit looking down, degrees
    float maxBottompAng = -85.0f;      // pitch limit looking up, degrees
    float pivotShoulderLength = 0.9f;  // the pivot's offset to the player's right
    float pivotHeight = 1.58f;         // the pivot's height above the player's origin
    float pivotXAngle = 3.28f;         // base pitch of the pivot, degrees
    float camDistanceSpeed = 3.0f;     // smooth time of the distance, seconds
    CamMode mode = CamMode::TPSnormal;
};

// The follow settings a weapon (or a character, for its defaults) brings.
class TPSCamSettingsList : public MonoBehaviour {
public:
    std::vector<TPSCamSettings> camSettingsList;

    // The list a drawn weapon hands the camera: the character's defaults,
    // each replaced by the weapon's entry of the same mode whose distance is
    // not 0.
    static std::vector<TPSCamSettings> ForWeapon(const std::vector<TPSCamSettings>& defaults,
                                                 const TPSCamSettingsList* weapon);
    // The defaults of `character` (its own list) merged with `weapon`'s, if any.
    static std::vector<TPSCamSettings> ForWeapon(const GameObject& character,
                                                 const GameObject* weapon);
};

}  // namespace sk
