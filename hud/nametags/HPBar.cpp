/*
 * Turns a world-space bar to the camera and writes a character's name, team and health into it.
 * Only the heading is refreshed every frame; name, team, health and visibility change when a
 * caller invokes their setters, so UpdateHP has to be called after the hit points change.
 */
#include "hud/nametags/HPBar.h"

#include "core/catalogue/DataModel.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Camera.h"

namespace sk {

void HPBar::Start() {
    if (const RectTransform* line = HPLine.Get())
        fullWidth = line->rect().width;
}

void HPBar::Update() {
    const Camera* camera = Camera::main();
    if (camera == nullptr)
        return;
    // Only the heading is taken over; with pitch and roll at zero the bar stays upright when the
    // camera looks up or down.
    const float yaw = camera->transform().rotation().eulerAngles().y;
    transform().SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
}

void HPBar::SetName(const std::string& name) {
    if (Text* label = playerName.Get())
        label->SetText(name);
}

void HPBar::SetTeam(TeamID team) {
    // The catalogue may be absent: the team's name is still written then, while icon and colour
    // stay as they were.
    const DataModel* data = (*DataModel::instance).Get();
    Text* label = teamName.Get();
    Image* icon = teamIcon.Get();
    if (team != TeamID::None) {
        if (label != nullptr)
            label->SetText(MultiplayerController::GetTeamName(team));
        if (icon != nullptr && data != nullptr)
            icon->SetSprite(data->GetTeamIcon(team));
    } else {
        if (label != nullptr)
            label->gameObject().SetActive(false);
        if (icon != nullptr)
            icon->gameObject().SetActive(false);
    }
    if (label != nullptr && data != nullptr)
        label->SetColor(data->GetTeamColor(team));
}

void HPBar::UpdateHP() {
    const CharacterMotor* character = characterMotor.Get();
    RectTransform* line = HPLine.Get();
    const auto* parent =
        line != nullptr ? dynamic_cast<const RectTransform*>(line->parent()) : nullptr;
    // Zero for a missing character makes the check below return before character is dereferenced.
    const float max = character != nullptr ? static_cast<float>(character->playerInfo.max_hp) : 0;
    // Without a maximum the share is unknown: the bar stays as it is.
    if (parent == nullptr || !(max > 0.0f))
        return;
    // With a parent 200 wide and 30 of 120 hit points the fill becomes 200 * 30 / 120 = 50 wide.
    const float width = parent->rect().width * character->GetHitPoints() / max;
    line->SetSizeDelta(Vector2(width, line->sizeDelta().y));
}

void HPBar::SetVisible(bool visible) {
    gameObject().SetActive(visible);
}

}  // namespace sk
