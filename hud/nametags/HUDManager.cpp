/*
 * Creates, places and removes the floating tags, and runs the damage numbers from a pool. Join
 * events, the first ready LateUpdate and AddVehicleTag start routines that wait for the match to
 * be ready and then append to huds, the list shared by characters and vehicles and searched by
 * view id. LateUpdate then updates and places these tags every frame. Damage numbers move between
 * damagePool_ and damageShown_, driven by tweens.
 */
#include "hud/nametags/HUDManager.h"

#include <algorithm>

#include "character/motor/CharacterMotor.h"
#include "hud/nametags/PlayerUIHUD.h"
#include "match/controller/GameController.h"
#include "platform/base/Format.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tweens.h"
#include "vehicles/base/Vehicle.h"

namespace sk {

WorldStatic<Handle<HUDManager>> HUDManager::instance;

namespace {

// Null when the object has a plain transform; the caller then skips the placing and the rise.
RectTransform* RectOf(GameObject& object) {
    return dynamic_cast<RectTransform*>(&object.transform());
}

// The default decimal text of a 32-bit float: as short as reads back the same.
std::string FloatText(float value) {
    return Format::ToString(value);
}

}  // namespace

void HUDManager::Awake() {
    // A copy that loses the claim builds no pool.
    if (!ClaimSingleInstance(instance, *this, InstanceLifetime::Scene))
        return;
    if (GameObject* shape = textDmgTemplate.Get()) {
        for (int i = 0; i < kDamagePoolSize; ++i) {
            GameObject& copy = Object::Instantiate(*shape, &transform(), false);
            copy.SetActive(false);
            damagePool_.emplace_back(&copy);
        }
    }
}

void HUDManager::Start() {
    if (!tagCamera)
        tagCamera = Camera::main();
    GameController::PlayerJoined.Subscribe(*this, [this](CharacterMotor* c) { OnPlayerJoined(c); });
    GameController::PlayerDisconnected.Subscribe(
        *this, [this](CharacterMotor* c) { OnPlayerDisconnected(c); });
}

void HUDManager::OnDestroy() {
    // The events belong to the GameController class and the handlers capture this, so they must be
    // removed before the manager goes away.
    GameController::PlayerJoined.UnsubscribeAll(*this);
    GameController::PlayerDisconnected.UnsubscribeAll(*this);
    ReleaseSingleInstance(instance, *this);
}

bool HUDManager::MatchReady() {
    const GameController* controller = GameController::Get();
    return controller != nullptr && controller->OurPlayer;
}

// ------------------------------------------------------------------ tags

PlayerUIHUD* HUDManager::FindTag(int id) const {
    for (const Handle<PlayerUIHUD>& tag : huds) {
        // An emptied handle can remain in huds after its tag is destroyed elsewhere, so it is
        // tested before its id is read.
        if (tag && tag->id == id)
            return tag.Get();
    }
    return nullptr;
}

// Returns an active copy that is not yet in huds; the caller fills it in and appends it. Null
// means there is no template or the template has no PlayerUIHUD.
PlayerUIHUD* HUDManager::MakeTag() {
    GameObject* shape = hudTemplate.Get();
    if (shape == nullptr)
        return nullptr;
    GameObject& copy = Object::Instantiate(*shape, &transform(), false);
    copy.transform().SetLocalScale(Vector3::one);
    copy.SetActive(true);
    PlayerUIHUD* tag = copy.GetComponent<PlayerUIHUD>();
    if (tag == nullptr) {
        // Without the component the copy could never be found by id or placed, so it is not left
        // on the canvas.
        Object::Destroy(copy);
        return nullptr;
    }
    if (!tag->tagCamera)
        tag->tagCamera = tagCamera;
    return tag;
}

void HUDManager::OnPlayerJoined(CharacterMotor* character) {
    // LateUpdate passes on handles from the Players list, which may be empty, so null is accepted.
    if (character != nullptr)
        StartCoroutine(CharacterTagRoutine(Handle<CharacterMotor>(character)));
}

Routine HUDManager::CharacterTagRoutine(Handle<CharacterMotor> character) {
    if (!character)
        co_return;
    while (!MatchReady()) {
        co_await NextFrame{};
        // The character can be destroyed during any wait, so the handle is tested again after each
        // one before it is used.
        if (!character)
            co_return;
    }
    // The duplicate check at the moment of creation: another routine may have
    // finished while this one waited.
    if (FindTag(character->GetViewId()) != nullptr)
        co_return;
    // There is no co_await between the duplicate check and emplace_back, so no other routine can
    // add the same id in between.
    PlayerUIHUD* tag = MakeTag();
    if (tag == nullptr)
        co_return;
    tag->player = character;
    tag->target =
        character->hudPivot ? character->hudPivot : Handle<Transform>(&character->transform());
    tag->id = character->GetViewId();
    tag->SetNameWithBadgeId(character->playerInfo.name, character->playerInfo.badge);
    tag->SetTeamColor(character->myTeam);
    huds.emplace_back(tag);
}

// A character whose routine is still waiting has no tag to remove; that routine ends by itself
// once the handle is empty.
void HUDManager::OnPlayerDisconnected(CharacterMotor* character) {
    if (character == nullptr)
        return;
    const int id = character->GetViewId();
    for (auto it = huds.begin(); it != huds.end(); ++it) {
        if (*it && (*it)->id == id) {
            Object::Destroy((*it)->gameObject());
            // Erasing invalidates the iterator, so the loop has to be left at once.
            huds.erase(it);
            return;
        }
    }
}

void HUDManager::SetPlayerTagVisible(CharacterMotor& character, bool visible) {
    // LateUpdate sets the same flag from life and sight, so for a character's tag this value holds
    // until its next pass.
    if (PlayerUIHUD* tag = FindTag(character.GetViewId()))
        tag->gameObject().SetActive(visible);
}

void HUDManager::AddVehicleTag(Vehicle& vehicle) {
    StartCoroutine(VehicleTagRoutine(Handle<Vehicle>(&vehicle)));
}

Routine HUDManager::VehicleTagRoutine(Handle<Vehicle> vehicle) {
    // Driver, pivot and view id are read after these frames and not at the call, so the tag shows
    // whoever is driving by then.
    for (int i = 0; i < 3; ++i)
        co_await NextFrame{};
    while (!MatchReady())
        co_await NextFrame{};
    if (!vehicle || FindTag(vehicle->GetViewId()) != nullptr)
        co_return;
    PlayerUIHUD* tag = MakeTag();
    if (tag == nullptr)
        co_return;
    tag->target = vehicle->hudPivot ? vehicle->hudPivot : Handle<Transform>(&vehicle->transform());
    tag->id = vehicle->GetViewId();
    TeamID team = TeamID::None;
    if (const CharacterMotor* driver = vehicle->myDriver.Get()) {
        tag->SetNameWithBadgeId(driver->playerInfo.name, driver->GetBadge());
        team = driver->myTeam;
    } else {
        tag->SetNameWithBadgeId(kDriverlessName, "none");
    }
    tag->SetTeamColor(team);
    // tag->player is left unset for a vehicle, so LateUpdate never feeds this bar a fraction and
    // never hides the tag by sight.
    tag->SetHpBarVisible(false);
    huds.emplace_back(tag);
}

void HUDManager::RemoveVehicleTags(Vehicle& vehicle) {
    const int id = vehicle.GetViewId();
    for (auto it = huds.begin(); it != huds.end();) {
        if (*it && (*it)->id == id) {
            Object::Destroy((*it)->gameObject());
            // Goes on through the whole list, unlike OnPlayerDisconnected, and continues from the
            // iterator that erase returns.
            it = huds.erase(it);
        } else {
            ++it;
        }
    }
}

float HUDManager::ScaleFactor() const {
    const Canvas* c = canvas.Get();
    const float factor = c != nullptr ? c->scaleFactor() : 1.0f;
    // Callers divide by this, so a missing canvas or a factor of zero or less counts as 1.
    return factor > 0.0f ? factor : 1.0f;
}

void HUDManager::LateUpdate() {
    if (!MatchReady())
        return;
    // Catches characters that were listed before Start subscribed. One that was also announced is
    // caught by the duplicate check in its routine.
    if (!existingPlayersTagged) {
        for (const Handle<CharacterMotor>& character : GameController::Get()->Players)
            OnPlayerJoined(character.Get());
        existingPlayersTagged = true;
    }
    const Camera* camera = tagCamera.Get();
    const float now = Time::time();
    const float scale = ScaleFactor();
    for (std::size_t i = 0; i < huds.size(); ++i) {
        PlayerUIHUD* tag = huds[i].Get();
        if (tag == nullptr)
            continue;
        const Transform* target = tag->target.Get();
        if (target == nullptr) {
            // At most one such tag a frame; the others wait for the next.
            Object::Destroy(tag->gameObject());
            // The erase shifts the later entries, so the pass ends here and the tags behind this
            // one are placed in the next frame.
            huds.erase(huds.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
        if (tag->player) {
            const CharacterMotor& character = *tag->player;
            if (!character.IsAlive()) {
                tag->gameObject().SetActive(false);
                continue;
            }
            // A stamp of 10.00 still shows the tag at 10.10 but not at 10.20. A tag out of sight
            // is still placed below, so its position is current when it reappears.
            tag->gameObject().SetActive(now - character.lastAtGunPointTime < kSightWindow);
            const float max = static_cast<float>(character.playerInfo.max_hp);
            tag->SetHpFraction(max > 0.0f ? character.GetHitPoints() / max : 0.0f);
        }
        RectTransform* rect = tag->rectTransform.Get();
        if (camera == nullptr || rect == nullptr)
            continue;
        // A point behind the camera can still project to coordinates on the screen, so such a tag
        // is moved far outside it.
        if (camera->WorldToViewportPoint(target->position()).z < 0.0f) {
            rect->SetAnchoredPosition(Vector2(kBehindCamera, kBehindCamera));
        } else {
            const Vector3 screen = camera->WorldToScreenPoint(target->position());
            // Turns pixels into canvas units: at a scale factor of 2 the pixel (960, 540) becomes
            // (480, 270).
            rect->SetAnchoredPosition(Vector2(screen.x / scale, screen.y / scale));
        }
    }
}

// ------------------------------------------------------------------ damage numbers

void HUDManager::ShowDamageNumber(float damage, Vector3 position) {
    GameObject* shape = textDmgTemplate.Get();
    if (shape == nullptr)
        return;
    // Pooled copies may have been destroyed meanwhile; dropping their handles first guarantees
    // that back() below gives a live object.
    std::erase_if(damagePool_, [](const Handle<GameObject>& h) { return !h; });
    GameObject* copy = nullptr;
    if (!damagePool_.empty()) {
        copy = damagePool_.back().Get();
        damagePool_.pop_back();
    } else {
        // With all five copies in flight a sixth is made. It joins the pool when it finishes, so
        // the pool grows to the largest number shown at once.
        copy = &Object::Instantiate(*shape, &transform(), false);
    }
    copy->transform().SetParent(&transform(), false);
    // A reused copy still has the scale of 1.4 from its last run, and SetColor below likewise
    // undoes the faded alpha.
    copy->transform().SetLocalScale(Vector3::one);
    copy->SetActive(true);
    damageShown_.emplace_back(copy);
    Text* text = copy->GetComponent<Text>();
    if (text == nullptr)
        text = copy->GetComponentInChildren<Text>();
    if (text != nullptr) {
        text->SetText(FloatText(damage));
        text->SetColor(dmgTextColor);
    }
    RectTransform* rect = RectOf(*copy);
    const Camera* camera = tagCamera.Get();
    if (rect != nullptr && camera != nullptr) {
        const float scale = ScaleFactor();
        const Vector3 screen = camera->WorldToScreenPoint(position);
        const Vector2 at(screen.x / scale, screen.y / scale);
        rect->SetAnchoredPosition(at);
        // On a 1080 pixel high screen the rise is 70.2 pixels, or 35.1 canvas units at a scale
        // factor of 2.
        const float rise = static_cast<float>(Screen::height()) * kDamageRise / scale;
        Tweens::AnchorPos(*rect, Vector2(at.x, at.y + rise), kDamageTime);
    }
    Tweens::Scale(copy->transform(), kDamageScale, kDamageTime);
    // The callback runs after kDamageTime, when the copy may be gone, so it holds a handle and not
    // the raw pointer.
    const Handle<GameObject> handle(copy);
    auto giveBack = [this, handle] {
        GameObject* done = handle.Get();
        if (done == nullptr)
            return;
        done->SetActive(false);
        std::erase_if(damageShown_,
                      [done](const Handle<GameObject>& h) { return h.Get() == done; });
        damagePool_.push_back(handle);
    };
    // The fade's end returns the copy to the pool; without a text to fade, a delayed call of the
    // same length does it.
    if (text != nullptr)
        Tweens::Fade(*text, kDamageEndAlpha, kDamageTime).OnComplete(giveBack);
    else
        Tweens::DelayedCall(*copy, kDamageTime, giveBack);
}

int HUDManager::DamageNumbersShown() const {
    int n = 0;
    for (const Handle<GameObject>& h : damageShown_)
        n += h && h->activeSelf() ? 1 : 0;
    return n;
}

}  // namespace sk
