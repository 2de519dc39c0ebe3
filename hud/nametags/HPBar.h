#pragma once

#include <string>

#include "character/motor/CharacterMotor.h"
#include "core/catalogue/TeamID.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sk {

// A name and health bar standing in the world over a character: it turns
// about the vertical to the main camera's heading every frame, and its fill
// is the share of the character's hit points of its parent's width.
class HPBar : public MonoBehaviour {
public:
    Handle<Text> playerName;
    Handle<RectTransform> HPLine;  // the fill
    Handle<Text> teamName;
    Handle<Image> teamIcon;
    Handle<CharacterMotor> characterMotor;
    // The fill's width, taken at start.
    float fullWidth = 0.0f;

    void Start() override;
    void Update() override;

    void SetName(const std::string& name);
    // A team's name and icon; for no team both are hidden. The name takes
    // the team's colour either way.
    void SetTeam(TeamID team);
    void UpdateHP();
    void SetVisible(bool visible);
};

}  // namespace sk
