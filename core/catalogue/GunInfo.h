#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/catalogue/BulletType.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Sprite.h"

namespace sk {

class ShopItem;

// One upgrade step of a gun; only the first is ever used.
struct GunParams {
    float damage = 0;           // per bullet
    float damagePerSecond = 0;  // shown in the shop
    float firerate = 0;         // seconds between shots
    float accurancy = 0;        // shown in the shop
    int upgradePrice = 0;
};

// The catalogue's record of a gun.
struct GunInfo {
    int price = 0;
    bool isFreeItem = false;
    std::string gunId;  // the weapon's ShopItem id
    BulletType bulletType = BulletType::GunBullet;
    Sprite gunIcon;
    Handle<ShopItem> myShopItem;  // filled when a weapon looks the record up
    std::vector<GunParams> gunParams;
    Vector3 errorDelta;  // spread in degrees: x vertical, y horizontal
    std::string gunTitle;

    int GetLevel() const { return 0; }
    int GetLevelCount() const { return static_cast<int>(gunParams.size()); }
    float GetDamage() const { return Current() ? Current()->damage : 0.0f; }
    float GetDamagePerSecond() const { return Current() ? Current()->damagePerSecond : 0.0f; }
    float GetFireRate() const { return Current() ? Current()->firerate : 0.0f; }
    float GetAccuracy() const { return Current() ? Current()->accurancy : 0.0f; }

private:
    const GunParams* Current() const {
        if (gunParams.empty())
            return nullptr;
        const std::size_t index = std::min<std::size_t>(GetLevel(), gunParams.size() - 1);
        return &gunParams[index];
    }
};

}  // namespace sk
