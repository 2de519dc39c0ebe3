#include "character/weapons/PlayerWeaponManager.h"

#include "platform/engine/GameObject.h"

namespace sk {

std::vector<BaseWeaponScript*> PlayerWeaponManager::GetAllWeapons() const {
    const Transform* root = gunsContainer.Get();
    if (root == nullptr)
        root = &transform();
    return root->gameObject().GetComponentsInChildren<BaseWeaponScript>(true);
}

int PlayerWeaponManager::IndexOf(const BaseWeaponScript* weapon) const {
    const std::vector<BaseWeaponScript*> all = GetAllWeapons();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == weapon)
            return static_cast<int>(i);
    }
    return -1;
}

void PlayerWeaponManager::SelectWeapon(int index) {
    const std::vector<BaseWeaponScript*> all = GetAllWeapons();
    if (index < 0 || index >= static_cast<int>(all.size()))
        return;
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i]->gameObject().SetActive(static_cast<int>(i) == index);
    currentWeapon_ = all[static_cast<std::size_t>(index)];
}

void PlayerWeaponManager::StepWeapon(int step) {
    const int count = static_cast<int>(GetAllWeapons().size());
    if (count == 0)
        return;
    const int current = IndexOf(CurrentWeapon());
    const int from = current < 0 ? 0 : current;
    SelectWeapon(((from + step) % count + count) % count);
}

void PlayerWeaponManager::SelectWeaponByIdRemote(std::string_view id) {
    const std::vector<BaseWeaponScript*> all = GetAllWeapons();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!id.empty() && all[i]->GetId() == id) {
            SelectWeapon(static_cast<int>(i));
            return;
        }
    }
}

void PlayerWeaponManager::HideCurrentWeapon(bool hidden) {
    if (BaseWeaponScript* weapon = CurrentWeapon())
        weapon->gameObject().SetActive(!hidden);
}

void PlayerWeaponManager::MeleeStrike() {
    // Melee weapons strike here once they exist.
}

int* PlayerWeaponManager::ThrowableCounter(int grenadeType) {
    switch (grenadeType) {
        case 2:
            return &grenadesCount;
        case 4:
            return &smokeGrenadesCount;
        case 5:
            return &molotovGrenadesCount;
        case 6:
            return &presentCount;
        default:
            return nullptr;
    }
}

}  // namespace sk
