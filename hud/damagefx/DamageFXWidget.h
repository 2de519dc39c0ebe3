#pragma once

#include <vector>

#include "platform/base/Vector3.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"

namespace sk {

class CharacterMotor;

// The ring of damage-direction markers around the screen centre and the
// full-screen flash for damage without a known attacker. A marker's up
// direction points at the attacker (up: in front of us, right: to our
// right); at most kMaxMarkers live at once, each fading out over kMarkerFade.
class DamageFXWidget : public MonoBehaviour {
public:
    static constexpr int kMaxMarkers = 5;
    static constexpr float kMarkerFade = 2.0f;
    static constexpr float kFlashIn = 0.3f;
    static constexpr float kFlashOut = 0.3f;

    Handle<GameObject> fxTemplate;
    std::vector<Handle<GameObject>> markers;  // oldest first
    Handle<CharacterMotor> trackedPlayer;
    Handle<Image> rangeDmgFXImg;
    Vector3 upVector;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void SubscribeToDamage(CharacterMotor* character);
    void OnDamaged(CharacterMotor* sender, int attackerViewId);

private:
    void Flash();
    Handle<CharacterMotor> subscribed_;
};

}  // namespace sk
