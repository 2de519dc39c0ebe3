/*
 * Builds a list of weapon buttons by copying a template and swaps it with the widget's own face,
 * so that one hides as the other shows. Enabling the object checks the mode and, where selection
 * is allowed, starts a coroutine that destroys the old copies, waits for our character and makes
 * new ones. A tap on a copy hands its stored index to the character and closes the list.
 */
#include "hud/weapons/WeaponSelectionWidget.h"

#include <algorithm>

#include "character/motor/CharacterMotor.h"
#include "character/weapons/BaseWeaponScript.h"
#include "core/catalogue/ShopItem.h"
#include "match/controller/GameController.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SingleInstance.h"
#include "platform/ui/Button.h"

namespace sk {

WorldStatic<Handle<WeaponSelectionWidget>> WeaponSelectionWidget::instance;

namespace {

CharacterMotor* Ours() {
    const GameController* controller = GameController::Get();
    return controller != nullptr ? controller->OurPlayer.Get() : nullptr;
}

const ShopItem* ItemOf(BaseWeaponScript& weapon) {
    const GunInfo* info = weapon.GetGunInfo();
    return info != nullptr ? info->myShopItem.Get() : nullptr;
}

}  // namespace

void WeaponSelectionWidget::Awake() {
    ClaimSingleInstance(instance, *this, InstanceLifetime::Scene);
}

void WeaponSelectionWidget::OnDestroy() {
    ReleaseSingleInstance(instance, *this);
}

void WeaponSelectionWidget::OnEnable() {
    Button* button = GetComponent<Button>();
    const bool disabled = IsSelectionDisabled();
    if (button != nullptr)
        button->SetInteractable(!disabled);
    if (!disabled)
        RebuildWeaponList();
}

bool WeaponSelectionWidget::IsSelectionDisabled() const {
    const GameMode mode = *MultiplayerController::gameType;
    return std::find(disableWeaponSelectModes.begin(), disableWeaponSelectModes.end(), mode) !=
           disableWeaponSelectModes.end();
}

void WeaponSelectionWidget::SetAmmoCountLabel(int ammo) {
    if (Text* label = ammoCountLabel.Get())
        label->SetText(std::to_string(ammo));
}

void WeaponSelectionWidget::SetWeaponIcon(const Sprite& icon) {
    if (Image* image = weaponIcon.Get())
        image->SetSprite(icon);
}

// Stops the running rebuild first: two of them waiting for our character would both append to
// weaponButtons and double the list. An inactive object cannot run a coroutine, so the call is
// dropped there; OnEnable asks again.
void WeaponSelectionWidget::RebuildWeaponList() {
    StopCoroutine(rebuildRoutine);
    if (gameObject().activeInHierarchy())
        rebuildRoutine = StartCoroutine(RebuildRoutine());
}

Routine WeaponSelectionWidget::RebuildRoutine() {
    for (const Handle<GameObject>& button : weaponButtons)
        Object::Destroy(button.Get());
    weaponButtons.clear();
    while (Ours() == nullptr)
        co_await NextFrame{};
    // The wait above is the last suspension, so the character and its manager are used within a
    // single frame.
    CharacterMotor& ours = *Ours();
    PlayerWeaponManager* manager = ours.playerWeaponManager.Get();
    GameObject* shape = weaponSelectionButtonTemplate.Get();
    if (manager == nullptr || shape == nullptr)
        co_return;
    const GameMode mode = *MultiplayerController::gameType;
    const bool battleRoyale =
        mode == GameMode::BattleRoyalePvP || mode == GameMode::BattleRoyaleTeams;
    // Skipped weapons still count towards the index: with a knife, an empty handle and a rifle,
    // the rifle's button gets 2, its place in the manager's list.
    const std::vector<Handle<BaseWeaponScript>> weapons = manager->GetAllWeapons();
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        BaseWeaponScript* weapon = weapons[i].Get();
        if (weapon == nullptr)
            continue;
        const ShopItem* item = ItemOf(*weapon);
        const std::string id = item != nullptr ? item->id : std::string();
        if (mode == GameMode::ChickJump &&
            (!weapon->IsMelee() || std::find(chickJumpBlacklist.begin(), chickJumpBlacklist.end(),
                                             id) != chickJumpBlacklist.end()))
            continue;
        // The default of 0 keeps a weapon visible until a 1 is stored for it.
        if (PlayerPrefs::GetInt(std::string(HIDE_WEAPON_PREFIX) + id, 0) == 1)
            continue;
        GameObject& copy = Object::Instantiate(*shape, scollContent.Get(), false);
        copy.transform().SetLocalScale(Vector3::one);
        copy.SetActive(true);
        Button* button = copy.GetComponent<Button>();
        if (Image* image = copy.GetComponent<Image>(); image != nullptr && item != nullptr)
            image->SetSprite(item->icon);
        // Battle royale ignores ownership; elsewhere a weapon without a shop item cannot be
        // selected.
        const bool selectable =
            battleRoyale ? weapon->isActiveBattleRoyale : item != nullptr && item->IsOwned();
        if (selectable) {
            const int index = static_cast<int>(i);
            if (button != nullptr)
                button->onClick.AddListener(*this, [this, index] { SelectWeapon(index); });
        } else {
            if (button != nullptr)
                button->SetInteractable(false);
            // The hidden copy is still recorded in weaponButtons, so the next rebuild destroys it
            // too.
            copy.SetActive(false);
        }
        weaponButtons.emplace_back(&copy);
    }
}

// Only the image component is switched, not the widget's object: deactivating that would end a
// waiting rebuild and run OnEnable again on return.
void WeaponSelectionWidget::ShowButtonFace(bool visible) {
    if (Image* own = GetComponent<Image>())
        own->SetEnabled(visible);
    if (Image* icon = weaponIcon.Get())
        icon->gameObject().SetActive(visible);
}

// Checks the mode again at the tap, since OnEnable set the button's state only once.
void WeaponSelectionWidget::OnClickMe() {
    if (IsSelectionDisabled())
        return;
    if (GameObject* list = scroll.Get())
        list->SetActive(true);
    ShowButtonFace(false);
}

void WeaponSelectionWidget::CloseWidget() {
    if (Text* label = ammoCountLabel.Get())
        label->gameObject().SetActive(true);
    if (GameObject* list = scroll.Get())
        list->SetActive(false);
    ShowButtonFace(true);
}

// The index refers to the weapon list as of the last rebuild. Without a character nothing is
// selected, but the list still closes.
void WeaponSelectionWidget::SelectWeapon(int index) {
    if (CharacterMotor* ours = Ours())
        ours->SelectWeaponIndex(index);
    if (GameObject* list = scroll.Get())
        list->SetActive(false);
    ShowButtonFace(true);
}

}  // namespace sk
