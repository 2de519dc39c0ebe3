#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/media/ParticleSystem.h"

namespace sk {

class Collider;

// A bomb our own character arms: after `timer` seconds it explodes on this
// client, hurting what this client controls within `damageRadius`, and goes.
// Other clients keep their copy.
class BombTrigger : public MonoBehaviour {
public:
    float timer = 5.0f;
    Handle<GameObject> explosionFX;  // template of the explosion effect
    Handle<ParticleSystem> fuseFX;
    float damageVal = 50.0f;
    float damageRadius = 5.0f;

    static void DeclareMessages(MessageTable& t);

    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Once per bomb.
    void Arm();
    void Explode();
    bool isArmed() const { return armed_; }

private:
    void Forget();

    bool armed_ = false;
};

}  // namespace sk
