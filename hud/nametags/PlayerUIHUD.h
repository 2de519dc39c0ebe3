#pragma once

#include <string>

#include "core/catalogue/TeamID.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/media/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sk {

class CharacterMotor;

// One floating name tag: the label (rich text, the badge's tag before the
// name) and a health line whose parent is the whole bar. `HUDManager` places
// it every frame; the tag itself hides its label and bar behind smoke and
// follows its character's name and badge.
class PlayerUIHUD : public MonoBehaviour {
public:
    static constexpr const char* kUnset = "!UNSET!";

    int id = 0;  // the view id of the tagged character or vehicle
    Handle<Text> playerName;
    Handle<Image> hpLine;
    Handle<CharacterMotor> player;  // none for a vehicle tag
    Handle<RectTransform> rectTransform;
    Handle<Transform> target;
    int smokeMask = 0;  // layers that hide a tag (smoke clouds)
    Handle<Camera> tagCamera;
    std::string lastBadge = kUnset;
    std::string lastName = kUnset;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // The label: the badge's tag before the name when the badge has one;
    // the name is shown with its rich text neutralised.
    void SetNameWithBadgeId(const std::string& name, const std::string& badge);
    void SetTeamColor(TeamID team);
    // 1 full, 0 pushed out by its whole width.
    void SetHpFraction(float fraction);
    void SetHpBarVisible(bool visible);
    // Label and bar hidden while a ray from the camera to the target meets smoke.
    void UpdateSmokeOcclusion();

    // The health bar's object (the line's parent), or nullptr.
    GameObject* HpBar() const;

private:
    bool hpBarWanted_ = true;
};

}  // namespace sk
