#pragma once

#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WorldStatic.h"
#include "platform/media/Camera.h"
#include "platform/ui/Canvas.h"

namespace sk {

class CharacterMotor;
class PlayerUIHUD;
class Vehicle;

// The floating labels of the match screen: a name tag over every character
// the match controller lists or announces and over every vehicle driven by
// another client's player, placed on one screen-space canvas each frame, and
// the damage numbers where our bullets strike a body. A character's tag shows
// only while our character has it in sight (its sight stamp is younger than
// kSightWindow) and while it is alive.
class HUDManager : public MonoBehaviour {
public:
    static constexpr float kSightWindow = 0.13f;
    // Where a tag behind the camera is parked.
    static constexpr float kBehindCamera = -9900.0f;
    static constexpr int kDamagePoolSize = 5;
    static constexpr float kDamageTime = 0.35f;
    static constexpr float kDamageScale = 1.4f;
    static constexpr float kDamageRise = 0.065f;  // of the screen height
    static constexpr float kDamageEndAlpha = 0.1f;
    static constexpr const char* kDriverlessName = "lol car";

    static WorldStatic<Handle<HUDManager>> instance;
    static HUDManager* Get() { return (*instance).Get(); }

    std::vector<Handle<PlayerUIHUD>> huds;
    Handle<GameObject> hudTemplate;
    Handle<Canvas> canvas;
    Handle<GameObject> textDmgTemplate;
    Color dmgTextColor{1.0f, 0.85f, 0.2f, 1.0f};
    Handle<Camera> tagCamera;
    bool existingPlayersTagged = false;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void OnPlayerJoined(CharacterMotor* character);
    void OnPlayerDisconnected(CharacterMotor* character);
    void SetPlayerTagVisible(CharacterMotor& character, bool visible);
    void AddVehicleTag(Vehicle& vehicle);
    void RemoveVehicleTags(Vehicle& vehicle);
    void ShowDamageNumber(float damage, Vector3 position);

    // The tag of that view id, or nullptr.
    PlayerUIHUD* FindTag(int id) const;
    // Damage numbers now shown.
    int DamageNumbersShown() const;

private:
    Routine CharacterTagRoutine(Handle<CharacterMotor> character);
    Routine VehicleTagRoutine(Handle<Vehicle> vehicle);
    PlayerUIHUD* MakeTag();
    float ScaleFactor() const;
    static bool MatchReady();

    // Idle damage-number copies (kDamagePoolSize made at creation, more
    // when every one is in flight).
    std::vector<Handle<GameObject>> damagePool_;
    std::vector<Handle<GameObject>> damageShown_;
};

}  // namespace sk
