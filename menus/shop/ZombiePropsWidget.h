#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"

namespace sk {

class ShopItem;

// The shop's creature panel (pets and horses): name, health, damage and
// attack range, and the creature's display model from a prepared row.
class ZombiePropsWidget : public MonoBehaviour {
public:
    static constexpr const char* kDamage = "25";
    static constexpr const char* kAttackRange = "3";

    // ---- set in the scene, each may be missing ----
    Handle<Text> zombieTitle;
    Handle<Text> hpText;
    Handle<Text> damageText;
    Handle<Text> attackRangeText;
    Handle<Transform> PreviewZombiesContainer;

    std::vector<Handle<GameObject>> previewZombies;

    // Made hidden: the shop shows it.
    void Awake() override;

    void SetVisible(bool visible);
    // `hp` is the creature's health when it has a bot controller, else nothing
    // (the figures then stay as they were).
    void ShowZombieProps(const ShopItem* item, const float* hp);
};

}  // namespace sk
