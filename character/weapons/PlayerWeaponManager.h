#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "character/weapons/BaseWeaponScript.h"
#include "core/catalogue/GameMode.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/roomclient/NetworkBehaviour.h"

namespace sk {

// The weapons a character carries (every BaseWeaponScript under
// `gunsContainer`), which of them the current mode allows, the one it starts
// with, the switch through one buffered remote call ("CreateWeaponRPC", the
// latest only, so late joiners see the weapon shown now) and the throwables.
class PlayerWeaponManager : public Networked<PlayerWeaponManager> {
public:
    static const RpcTable& Rpcs();

    // Grenade type bytes of the throw calls.
    static constexpr int kFragGrenade = 2;
    static constexpr int kSmokeGrenade = 4;
    static constexpr int kMolotov = 5;
    static constexpr int kPresent = 6;

    // The weapon last shown by "CreateWeaponRPC".
    Handle<BaseWeaponScript> gun;
    // Index of the current weapon in the usable list (kept on the owner).
    int CurrentWeaponIndex = 0;
    // Raised after every switch, and once when the owner's character starts.
    Event<> WeaponSwitched;
    // The weapons the mode allows, in the container's order; the index sent
    // in "CreateWeaponRPC" points into this list.
    std::vector<Handle<BaseWeaponScript>> weapons;
    // Every weapon under the container, usable or not.
    std::vector<Handle<BaseWeaponScript>> allWeapons;
    // Where the owner's shots aim; the cameras write it every frame.
    Vector3 bulletTargetPoint;
    Handle<Transform> gunsContainer;  // the manager's own object when unset
    int grenadesCount = 0;
    int smokeGrenadesCount = 0;
    int molotovGrenadesCount = 0;
    int presentCount = 0;
    int MAX_GRENADES = 3;
    int MAX_SMOKE_GRENADES = 3;
    int MAX_MOLOTOV_GRENADES = 3;
    int MAX_PRESENT = 3;
    std::string defaultBattleRoyaleGunId;
    bool meleeResendPending = false;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    BaseWeaponScript* CurrentWeapon() const { return currentWeapon_.Get(); }
    // The usable weapons.
    const std::vector<Handle<BaseWeaponScript>>& GetAllWeapons();
    // The weapon saved for the character (its item id + "_gun"); set to the
    // first usable weapon's id when empty.
    std::string GetSavedWeaponId();
    // The weapon to start with in the current mode.
    std::string GetDefaultWeaponId();

    // Owner: asks every client to show the usable weapon with that id (an id
    // no usable weapon has sends nothing).
    void SelectWeaponByIdRemote(std::string_view id);
    // Owner: hides the shown weapon and sends "CreateWeaponRPC". Another
    // client shows the weapon here only.
    void SendCreateWeapon(int index);
    void StepWeapon(int n);
    void SelectWeapon(int i);
    // Here only, no remote call.
    void SelectWeaponById(std::string_view id);
    void EquipSavedWeapon();
    void HideCurrentWeapon(bool hide);
    void PutAwayCurrentWeapon();
    float GetAnimIndex() const;
    Transform& GetMuzzleTransform() const;
    // Owner: the strike of the current weapon when it is a melee weapon.
    void MeleeStrike();

    // Adds n throwables of a type (Grenade, SmokeGrenade, MolotovGrenade,
    // Present); false when that counter is at its cap. Another type is no
    // throwable: false, so a pickup of it is not used up.
    bool AddGrenades(int n, BulletType type);
    // The counter of a grenade type byte (2, 4, 5, 6), or nullptr.
    int* ThrowableCounter(int grenadeType);
    void UnlockLootWeapon(std::string_view id);
    std::vector<BaseWeaponScript*> GetOwnedWeapons() const;
    void OnRespawn();

    // "CreateWeaponRPC": every client shows the weapon at `index`.
    void CreateWeaponRPC(std::uint8_t index);

    static bool IsBattleRoyale(GameMode mode);

private:
    void BuildLists();
    void ShowThrowables() const;
    void RefillThrowables();
    int IndexOfId(std::string_view id) const;
    void ShowOnly(BaseWeaponScript* shown);
    Routine MeleeResend(int index);
    GameMode Mode() const;

    Handle<BaseWeaponScript> currentWeapon_;
};

}  // namespace sk
