#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/media/ParticleSystem.h"
#include "platform/roomclient/NetworkBehaviour.h"

namespace sk {

class CharacterMotor;

// Lets our character rise while the jump button is held, in the modes that
// allow it. It sits on the character's object, so its two calls travel on the
// character's view: every copy shows the flames, the owner also shows the pack.
class JetPack : public Networked<JetPack> {
public:
    static const RpcTable& Rpcs();
    // The touch controls reach it by name ("StartFlight", "StopFlight").
    static void DeclareMessages(MessageTable& t);

    // Upward speed while flying (units per second); gravity is off meanwhile.
    static constexpr float kLiftSpeed = 5.5f;
    static constexpr const char* kNotInThisModeLine = "JetPack не доступен в этом режиме!";

    std::vector<Handle<ParticleSystem>> jetFlames;
    std::vector<Handle<GameObject>> jetpackObjects;
    Handle<CharacterMotor> myPlayer;

    bool IsFlying() const { return flying_; }

    void Awake() override;
    void Update() override;

    void StartFlight();
    void StopFlight();
    void PlayFlames();
    void StopFlames();
    void SetObjectsVisible(bool visible);

    // ---- remote calls (from the character's owner) ----
    void OnStartJetFlyingRPC();
    void OnStopJetFlyingRPC();

private:
    static bool AllowedHere();
    void Send(const char* call);

    bool flying_ = false;
};

}  // namespace sk
