/*
 * Merges a weapon's camera settings into a copy of a character's defaults, so neither source list
 * changes. Modes that the defaults lack are not added.
 */
#include "character/cameras/TPSCamSettings.h"

#include "platform/engine/GameObject.h"

namespace sk {

std::vector<TPSCamSettings> TPSCamSettingsList::ForWeapon(
    const std::vector<TPSCamSettings>& defaults, const TPSCamSettingsList* weapon) {
    std::vector<TPSCamSettings> list = defaults;
    if (weapon == nullptr)
        return list;
    for (TPSCamSettings& entry : list) {
        for (const TPSCamSettings& own : weapon->camSettingsList) {
            // An entry with distance 0 is passed over and the search goes on: two weapon entries
            // of this mode with distances 0 and 2 yield the second.
            if (own.mode == entry.mode && own.normalDistanceFromPivotToCamera != 0.0f) {
                entry = own;
                break;
            }
        }
    }
    return list;
}

std::vector<TPSCamSettings> TPSCamSettingsList::ForWeapon(const GameObject& character,
                                                          const GameObject* weapon) {
    const TPSCamSettingsList* defaults = character.GetComponent<TPSCamSettingsList>();
    return ForWeapon(
        defaults != nullptr ? defaults->camSettingsList : std::vector<TPSCamSettings>{},
        weapon != nullptr ? weapon->GetComponent<TPSCamSettingsList>() : nullptr);
}

}  // namespace sk
