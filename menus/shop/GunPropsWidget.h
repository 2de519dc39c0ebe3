#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace sk {

struct GunInfo;

// The shop's weapon panel: level, damage per second and accuracy, the
// weapon's display model from a prepared row, and the switch that keeps the
// weapon out of the in-match weapon selection.
class GunPropsWidget : public MonoBehaviour {
public:
    static constexpr const char* kHidePrefix = "HIDE_WEAPON_";

    // ---- set in the scene ----
    Handle<Text> gunTitle;
    Handle<Text> currentLevel;
    Handle<Text> damage;
    Handle<Text> firerate;
    Handle<Text> accurancy;
    Handle<Text> upgPrice;
    Handle<Button> upgButton;
    Handle<Text> buttonText;
    // One display model per weapon or skin, each named by the item id it shows.
    Handle<Transform> PreviewGunsContainer;
    Handle<Toggle> hideFromLootToggle;

    // The container's direct children, gathered at creation.
    std::vector<Handle<GameObject>> previewGuns;

    // Gathers the display models and switches the upgrade button off. The
    // widget is made hidden: the shop shows it.
    void Awake() override;

    void SetVisible(bool visible);
    void ShowGunProps(const GunInfo& info);
    void ShowGunPreview(std::string_view skinId, const GunInfo& info);

    // The weapon's hide switch as the in-match selection reads it.
    static std::string HideKey(std::string_view weaponId) {
        return kHidePrefix + std::string(weaponId);
    }
    static bool IsHiddenFromLoot(std::string_view weaponId);
};

}  // namespace sk
