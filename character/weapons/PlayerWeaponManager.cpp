/*
 * Keeps a character's weapons in two lists, all of them and those the game mode allows, and
 * switches between them by position in the second. The owner's choice goes out as a one-byte index
 * through CreateWeaponRPC, which hides every weapon and shows the chosen one on each client.
 * SelectWeaponById makes the same switch locally, without a remote call. Ids become indices
 * through IndexOfId, so the lists must be built first; the entry points that need them call
 * BuildLists themselves. Throwable counters are kept here too and shown only on the owner's HUD.
 */
#include "character/weapons/PlayerWeaponManager.h"

#include "character/weapons/WeaponHud.h"
#include "core/catalogue/ShopItem.h"
#include "core/session/StorageController.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {

namespace {

constexpr float kMeleeResendPause = 0.2f;

// The character's animator (not a weapon's own), when it has one.
Animator* BodyAnimator(const GameObject& character) {
    for (Animator* animator : character.GetComponentsInChildren<Animator>(true)) {
        // Weapon models sit under the character with animators of their own; one with a weapon
        // script among its parents is passed over. Inactive objects are searched as well.
        if (animator->gameObject().GetComponentInParent<BaseWeaponScript>(true) == nullptr)
            return animator;
    }
    return nullptr;
}

void Trigger(Animator* animator, std::string_view name, bool set) {
    if (animator == nullptr || !animator->HasParameter(name))
        return;
    if (set)
        animator->SetTrigger(name);
    else
        animator->ResetTrigger(name);
}

}  // namespace

const RpcTable& PlayerWeaponManager::Rpcs() {
    // LatestOnly suits this call because each run of it sets the whole weapon state: a late joiner
    // needs no earlier switches.
    static const RpcTable table{
        // Resent on every switch: late joiners get the latest only.
        Rpc("CreateWeaponRPC", &PlayerWeaponManager::CreateWeaponRPC, RpcSender::Owner,
            RpcBuffering::LatestOnly),
    };
    return table;
}

bool PlayerWeaponManager::IsBattleRoyale(GameMode mode) {
    return mode == GameMode::BattleRoyalePvP || mode == GameMode::BattleRoyaleTeams;
}

GameMode PlayerWeaponManager::Mode() const {
    return MultiplayerController::gameType.Get(world());
}

void PlayerWeaponManager::Awake() {
    BuildLists();
}

void PlayerWeaponManager::BuildLists() {
    // Built once the container has weapons; until then every use looks again.
    if (!allWeapons.empty())
        return;
    weapons.clear();
    allWeapons.clear();
    const GameObject& container =
        gunsContainer ? gunsContainer->gameObject() : static_cast<const GameObject&>(gameObject());
    const GameMode mode = Mode();
    for (BaseWeaponScript* weapon : container.GetComponentsInChildren<BaseWeaponScript>(true)) {
        allWeapons.emplace_back(weapon);
        // Every weapon starts hidden, including those the mode leaves out below, which would
        // otherwise stay visible with no index to reach them by.
        weapon->SetEquipped(false);
        if (mode == GameMode::SniperFight && !weapon->hasSniperMode)
            continue;
        if (mode == GameMode::OnlyKnifes && !weapon->IsMelee())
            continue;
        // An index means a position in this filtered list, not in `allWeapons`: with a rifle and
        // then a knife, the knife is 0 in OnlyKnifes and 1 in a mode without a filter. The index
        // is what travels between clients, so their lists must agree in content and order.
        weapons.emplace_back(weapon);
    }
}

void PlayerWeaponManager::Start() {
    if (!IsMine())
        return;
    // The start weapon is sent once the character's instantiation has gone out.
    const GameMode mode = Mode();
    std::string start;
    if (IsBattleRoyale(mode)) {
        start = defaultBattleRoyaleGunId;
        // Searches `allWeapons`, as UnlockLootWeapon does, and marks the starting gun as already
        // obtained.
        for (const auto& weapon : allWeapons) {
            if (weapon && weapon->GetWeaponId() == defaultBattleRoyaleGunId)
                weapon->isActiveBattleRoyale = true;
        }
    } else {
        start = GetDefaultWeaponId();
        if (mode == GameMode::SniperFight) {
            for (const auto& weapon : weapons) {
                if (weapon && weapon->GetWeaponId() == start)
                    weapon->isActiveBattleRoyale = true;
            }
        }
    }
    SelectWeaponByIdRemote(start);
    WeaponSwitched.Invoke();
    for (const auto& weapon : weapons) {
        // Stores each weapon's ammunition under its id; weapons without an id have no key and are
        // skipped.
        if (weapon && !weapon->GetWeaponId().empty())
            PlayerPrefs::SetInt(weapon->GetWeaponId(), weapon->ammo);
    }
    RefillThrowables();
    ShowThrowables();
}

void PlayerWeaponManager::OnDisable() {
    // If MeleeResend is cut short, nothing else clears the flag, and later melee switches would no
    // longer be sent a second time.
    meleeResendPending = false;
}

// Returns the list filtered by mode, not `allWeapons`, building it first if needed.
const std::vector<Handle<BaseWeaponScript>>& PlayerWeaponManager::GetAllWeapons() {
    BuildLists();
    return weapons;
}

std::string PlayerWeaponManager::GetSavedWeaponId() {
    const ShopItem* character = GetComponentInParent<ShopItem>(true);
    // The choice is stored per character: the key is the character's item id followed by the
    // suffix, or the suffix alone when no item is found above.
    const std::string key =
        (character != nullptr ? character->id : std::string()) + StorageController::kGunSuffix;
    std::string saved = PlayerPrefs::GetString(key);
    if (saved.empty()) {
        // With nothing saved, the first weapon the mode allows is taken and stored, so the next
        // call finds it.
        for (const auto& weapon : GetAllWeapons()) {
            if (weapon) {
                saved = weapon->GetWeaponId();
                break;
            }
        }
        PlayerPrefs::SetString(key, saved);
    }
    return saved;
}

std::string PlayerWeaponManager::GetDefaultWeaponId() {
    const GameMode mode = Mode();
    switch (mode) {
        case GameMode::ChickJump:
        case GameMode::PresentFight:
            return "Hands";
        case GameMode::OnlyKnifes:
            for (const auto& weapon : GetAllWeapons()) {
                if (weapon && weapon->IsMelee())
                    return weapon->GetWeaponId();
            }
            return "HuntingKnife";
        case GameMode::SniperFight: {
            // The saved weapon counts only if it has a sniper mode; otherwise the first that has
            // one is used, and the default id when there is none.
            const std::string saved = GetSavedWeaponId();
            for (const auto& weapon : GetAllWeapons()) {
                if (weapon && weapon->hasSniperMode && weapon->GetWeaponId() == saved)
                    return saved;
            }
            for (const auto& weapon : GetAllWeapons()) {
                if (weapon && weapon->hasSniperMode)
                    return weapon->GetWeaponId();
            }
            return defaultBattleRoyaleGunId;
        }
        default:
            return GetSavedWeaponId();
    }
}

int PlayerWeaponManager::IndexOfId(std::string_view id) const {
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        // Weapons without a shop item are never matched, whatever id is asked for. The result is
        // -1 when nothing fits, which callers test before indexing.
        if (weapons[i] && weapons[i]->GetShopItem() != nullptr && weapons[i]->GetWeaponId() == id)
            return static_cast<int>(i);
    }
    return -1;
}

void PlayerWeaponManager::SelectWeaponByIdRemote(std::string_view id) {
    BuildLists();
    const int index = IndexOfId(id);
    if (index >= 0)
        SendCreateWeapon(index);
}

void PlayerWeaponManager::SendCreateWeapon(int index) {
    // The index must fit the call's single byte: 256 would otherwise arrive as 0 and show the
    // first weapon.
    if (index < 0 || index > 255)
        return;
    // The old weapon is hidden at once, without waiting for the remote call to run.
    if (BaseWeaponScript* shown = CurrentWeapon())
        shown->SetEquipped(false);
    NetworkView* view = networkView();
    // Only the owner's choice goes to the room (the others would refuse it);
    // another client, told of the weapon by the owner, shows it here.
    if (view == nullptr || !IsMine()) {
        CreateWeaponRPC(static_cast<std::uint8_t>(index));
        return;
    }
    view->RPC("CreateWeaponRPC", RpcTarget::AllBuffered, static_cast<std::uint8_t>(index));
}

void PlayerWeaponManager::StepWeapon(int n) {
    const int count = static_cast<int>(GetAllWeapons().size());
    if (count == 0)
        return;
    CurrentWeaponIndex += n;
    // Stepping wraps to the opposite end: with five weapons, 4 plus 1 gives 0, and 0 minus 1 gives
    // 4. A larger step past an end also lands on the first or last weapon, not on the remainder.
    if (CurrentWeaponIndex < 0)
        CurrentWeaponIndex = count - 1;
    if (CurrentWeaponIndex > count - 1)
        CurrentWeaponIndex = 0;
    SendCreateWeapon(CurrentWeaponIndex);
}

void PlayerWeaponManager::SelectWeapon(int i) {
    CurrentWeaponIndex = i;
    SendCreateWeapon(i);
}

void PlayerWeaponManager::ShowOnly(BaseWeaponScript* shown) {
    for (const auto& weapon : weapons) {
        if (weapon && weapon.Get() != shown)
            weapon->SetEquipped(false);
    }
    if (shown != nullptr)
        shown->SetEquipped(true);
}

void PlayerWeaponManager::SelectWeaponById(std::string_view id) {
    BuildLists();
    const int index = IndexOfId(id);
    BaseWeaponScript* shown = index >= 0 ? weapons[static_cast<std::size_t>(index)].Get() : nullptr;
    // An unknown id hides every weapon and leaves `currentWeapon_` as it was.
    ShowOnly(shown);
    if (shown == nullptr)
        return;
    currentWeapon_ = shown;
    // The body animator gets the list index as a float, and only if it has that parameter.
    if (Animator* body = BodyAnimator(gameObject());
        body != nullptr && body->HasParameter("WeaponIndex"))
        body->SetFloat("WeaponIndex", static_cast<float>(index));
}

void PlayerWeaponManager::EquipSavedWeapon() {
    const std::string id = GetSavedWeaponId();
    SelectWeaponById(id);
    const std::string skin = StorageController::GetWeaponSkin(id);
    // The skin goes on after the selection, because it is applied to whichever weapon is current
    // by then.
    if (BaseWeaponScript* weapon = CurrentWeapon(); weapon != nullptr && !skin.empty())
        weapon->ApplySkin(skin);
}

void PlayerWeaponManager::HideCurrentWeapon(bool hide) {
    if (BaseWeaponScript* weapon = CurrentWeapon())
        weapon->SetEquipped(!hide);
}

void PlayerWeaponManager::PutAwayCurrentWeapon() {
    if (BaseWeaponScript* weapon = CurrentWeapon()) {
        // Firing is stopped before the weapon is hidden, unlike in HideCurrentWeapon, which only
        // toggles the equipped state.
        weapon->StopFire();
        weapon->SetEquipped(false);
    }
}

float PlayerWeaponManager::GetAnimIndex() const {
    const BaseWeaponScript* weapon = CurrentWeapon();
    return weapon != nullptr ? weapon->animIndex : 0.0f;
}

Transform& PlayerWeaponManager::GetMuzzleTransform() const {
    if (const BaseWeaponScript* weapon = CurrentWeapon()) {
        // Falls back in steps, so callers get a transform in every case: the first pivot, then the
        // weapon itself, then the character.
        if (!weapon->bulletPivots.empty() && weapon->bulletPivots.front())
            return *weapon->bulletPivots.front();
        return weapon->transform();
    }
    return transform();
}

void PlayerWeaponManager::MeleeStrike() {
    BaseWeaponScript* weapon = CurrentWeapon();
    // The strike is checked on the owner's client alone, so the copies elsewhere do not run the
    // hit check for the same swing.
    if (IsMine() && weapon != nullptr && weapon->IsMelee())
        weapon->MeleeHitCheck();
}

void PlayerWeaponManager::CreateWeaponRPC(std::uint8_t index) {
    BuildLists();
    const bool owner = IsMine();
    if (owner)
        CurrentWeaponIndex = index;
    // All weapons are hidden, not just the last one, so the result does not depend on what this
    // client showed before.
    for (const auto& weapon : weapons) {
        if (weapon)
            weapon->SetEquipped(false);
    }
    // The index comes from another client's list, so it is checked against this one; on a mismatch
    // the character is left with no weapon shown.
    if (index >= weapons.size() || !weapons[index]) {
        Debug::LogError("Invalid weapon id: " + std::to_string(index));
        return;
    }
    BaseWeaponScript& shown = *weapons[index];
    gun = &shown;
    shown.SetEquipped(true);
    currentWeapon_ = &shown;
    // The weapon learns here which view controls it; its IsOwner check depends on this.
    shown.ownerView = networkView();
    if (shown.IsMelee()) {
        const std::string skin = StorageController::GetWeaponSkin(shown.GetWeaponId());
        if (!skin.empty())
            shown.ApplySkin(skin);
        // The resend comes back into this method, so the flag must be set before the coroutine
        // starts: the second arrival finds it set and does not schedule a third.
        if (owner && !meleeResendPending) {
            meleeResendPending = true;
            StartCoroutine(MeleeResend(index));
        }
    }
    if (owner)
        WeaponHud::SetShootButton(shown.shootBtnMode, shown.hasSniperMode);
    WeaponSwitched.Invoke();
    if (owner) {
        Animator* body = BodyAnimator(gameObject());
        // Inspect triggers still pending are cleared first, so they cannot play over or after the
        // Deploy animation.
        Trigger(body, "Inspect", false);
        Trigger(body, "InspectKnife", false);
        Trigger(body, "Deploy", true);
    }
}

Routine PlayerWeaponManager::MeleeResend(int index) {
    // A frame later the current weapon may have changed, so it is looked up again and the resend
    // is dropped unless it is a melee weapon.
    co_await NextFrame{};
    BaseWeaponScript* weapon = CurrentWeapon();
    if (weapon != nullptr && weapon->IsMelee()) {
        weapon->StopFire();
        if (Animator* own = weapon->animator.Get())
            own->Rebind();
        if (NetworkView* view = networkView())
            view->RPC("CreateWeaponRPC", RpcTarget::AllBuffered, static_cast<std::uint8_t>(index));
    }
    // The flag stays up for 0.2 seconds after the send, giving the repeated call time to arrive
    // while it still blocks another resend.
    co_await WaitForSeconds{kMeleeResendPause};
    meleeResendPending = false;
}

// Hands out a pointer to the manager's own counter, so writing through it changes the count; an
// unknown type gives null, which the caller must test.
int* PlayerWeaponManager::ThrowableCounter(int grenadeType) {
    switch (grenadeType) {
        case kFragGrenade:
            return &grenadesCount;
        case kSmokeGrenade:
            return &smokeGrenadesCount;
        case kMolotov:
            return &molotovGrenadesCount;
        case kPresent:
            return &presentCount;
        default:
            return nullptr;
    }
}

bool PlayerWeaponManager::AddGrenades(int n, BulletType type) {
    int* counter = nullptr;
    int cap = 0;
    switch (type) {
        case BulletType::Grenade:
            counter = &grenadesCount, cap = MAX_GRENADES;
            break;
        case BulletType::SmokeGrenade:
            counter = &smokeGrenadesCount, cap = MAX_SMOKE_GRENADES;
            break;
        case BulletType::MolotovGrenade:
            counter = &molotovGrenadesCount, cap = MAX_MOLOTOV_GRENADES;
            break;
        case BulletType::Present:
            counter = &presentCount, cap = MAX_PRESENT;
            break;
        default:
            return false;
    }
    // A counter at its cap refuses the whole pickup and returns false, as does a bullet type that
    // is not a throwable; neither touches the HUD.
    if (*counter >= cap)
        return false;
    *counter += n;
    ShowThrowables();
    return true;
}

void PlayerWeaponManager::UnlockLootWeapon(std::string_view id) {
    // The flag is set on each client that runs this, while the weapon list on screen is rebuilt
    // for the owner only.
    for (const auto& weapon : allWeapons) {
        if (weapon && weapon->GetWeaponId() == id)
            weapon->isActiveBattleRoyale = true;
    }
    if (IsMine())
        WeaponHud::RebuildWeaponList();
}

std::vector<BaseWeaponScript*> PlayerWeaponManager::GetOwnedWeapons() const {
    std::vector<BaseWeaponScript*> out;
    // Goes through `allWeapons`, so owned weapons that the current mode excludes are listed too;
    // those without a shop item are not.
    for (const auto& weapon : allWeapons) {
        const ShopItem* item = weapon ? weapon->GetShopItem() : nullptr;
        if (item != nullptr && item->IsOwned())
            out.push_back(weapon.Get());
    }
    return out;
}

void PlayerWeaponManager::OnRespawn() {
    // Shows the current weapon again, since it may have been hidden or put away before the
    // respawn.
    if (BaseWeaponScript* weapon = CurrentWeapon())
        weapon->SetEquipped(true);
    RefillThrowables();
    ShowThrowables();
}

void PlayerWeaponManager::RefillThrowables() {
    // Sets the counters to their caps outright, so unused throwables do not add up across
    // respawns.
    grenadesCount = MAX_GRENADES;
    smokeGrenadesCount = MAX_SMOKE_GRENADES;
    molotovGrenadesCount = MAX_MOLOTOV_GRENADES;
    presentCount = MAX_PRESENT;
}

void PlayerWeaponManager::ShowThrowables() const {
    if (IsMine())
        WeaponHud::SetThrowablesCounts(grenadesCount, smokeGrenadesCount, molotovGrenadesCount,
                                       presentCount);
}

}  // namespace sk
