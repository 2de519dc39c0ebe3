/*
 * Updates a floating name tag late in each frame, once a target and a camera are known. Smoke is
 * tested first, so a tag without a character still hides behind it; the character's badge and name
 * are compared afterwards with the last ones shown, and the label is rebuilt when either differs.
 * The wish set by SetHpBarVisible is kept apart from the smoke result, and the bar shows when both
 * allow it.
 */
#include "hud/nametags/PlayerUIHUD.h"

#include "character/motor/CharacterMotor.h"
#include "core/catalogue/BadgeManager.h"
#include "match/controller/GameController.h"
#include "platform/physics/Physics.h"
#include "platform/ui/RichText.h"

namespace sk {

namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank or empty text has no first visible character, so the length below could not be worked
    // out from it.
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

void PlayerUIHUD::Awake() {
    if (!rectTransform)
        rectTransform = dynamic_cast<RectTransform*>(&transform());
}

void PlayerUIHUD::Start() {
    if (!tagCamera)
        tagCamera = Camera::main();
}

void PlayerUIHUD::LateUpdate() {
    if (!target || !tagCamera)
        return;
    UpdateSmokeOcclusion();
    const CharacterMotor* character = player.Get();
    if (character == nullptr)
        return;
    const std::string badge = character->GetBadge();
    const std::string& name = character->playerInfo.name;
    // Both remembered strings start as kUnset, so the first pass normally writes the label even
    // for an empty name.
    if (badge != lastBadge || name != lastName) {
        lastBadge = badge;
        lastName = name;
        SetNameWithBadgeId(name, badge);
    }
}

void PlayerUIHUD::UpdateSmokeOcclusion() {
    const Camera* camera = tagCamera.Get();
    const Transform* to = target.Get();
    if (camera == nullptr || to == nullptr)
        return;
    const Vector3 from = camera->transform().position();
    const Vector3 delta = to->position() - from;
    const float distance = delta.magnitude();
    bool hidden = false;
    // Zero distance would divide by zero below, and a zero mask means no layer can hide the tag;
    // in both cases it stays visible.
    if (distance > 0.0f && smokeMask != 0) {
        RaycastHit hit;
        // The ray ends at the target, so smoke behind it does not count. Collide makes trigger
        // colliders count as hits too.
        hidden = Physics::Raycast(from, delta / distance, hit, distance, smokeMask,
                                  QueryTriggerInteraction::Collide);
    }
    if (Text* label = playerName.Get())
        label->SetEnabled(!hidden);
    // A bar turned off (a vehicle's tag has no hit points to show) stays off.
    if (GameObject* bar = HpBar())
        bar->SetActive(!hidden && hpBarWanted_);
}

void PlayerUIHUD::SetNameWithBadgeId(const std::string& name, const std::string& badge) {
    Text* label = playerName.Get();
    if (label == nullptr)
        return;
    // The lookup key is trimmed and lower case: " Gold " becomes "gold". An empty badge and "None"
    // both end as "none", which skips the lookup.
    const std::string key = badge.empty() ? std::string("none") : Lower(Trimmed(badge));
    const std::string shown = RichText::Neutralise(name);
    const std::string tag = key != "none" ? BadgeManager::GetBadgeTag(key) : std::string();
    label->SetText(tag.empty() ? shown : tag + "<color=#ffffff>" + shown + "</color>");
}

void PlayerUIHUD::SetTeamColor(TeamID team) {
    const GameController* controller = GameController::Get();
    Image* line = hpLine.Get();
    if (controller != nullptr && line != nullptr)
        line->SetColor(controller->GetTeamColor(team));
}

// The line keeps its size and slides left, its height kept: at 0.25 with a width of 200, x becomes
// (0.25 - 1) * 200 = -150.
void PlayerUIHUD::SetHpFraction(float fraction) {
    Image* line = hpLine.Get();
    RectTransform* rect = line != nullptr ? line->rectTransform() : nullptr;
    if (rect == nullptr)
        return;
    const Vector2 at = rect->anchoredPosition();
    rect->SetAnchoredPosition(Vector2((fraction - 1.0f) * rect->rect().width, at.y));
}

void PlayerUIHUD::SetHpBarVisible(bool visible) {
    // Remembered because the smoke check sets the bar's state again on later frames and would
    // otherwise undo this call.
    hpBarWanted_ = visible;
    if (GameObject* bar = HpBar())
        bar->SetActive(visible);
}

GameObject* PlayerUIHUD::HpBar() const {
    const Image* line = hpLine.Get();
    Transform* parent = line != nullptr ? line->transform().parent() : nullptr;
    return parent != nullptr ? &parent->gameObject() : nullptr;
}

}  // namespace sk
