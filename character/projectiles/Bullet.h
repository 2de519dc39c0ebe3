#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"

namespace sk {

// A flying explosive shell: it moves forward until it hits something or has
// flown its distance, then leaves its explosion there and gives itself back.
class Bullet : public MonoBehaviour {
public:
    Handle<GameObject> explosionTemplate;
    float shootDistance = 0.0f;
    float shootSpeed = 0.0f;

    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Fly();
    void Explode(const Vector3& point);
};

}  // namespace sk
