#pragma once

#include <memory>

#include "platform/engine/MonoBehaviour.h"
#include "platform/media/Material.h"

namespace sk {

// The pieces of a broken prop: pushed apart from their centre when the effect
// starts, gone 3.5 s later.
class DestructionDebris : public MonoBehaviour {
public:
    static constexpr float kLifeSeconds = 3.5f;
    static constexpr float kPushImpulse = 1.0f;

    void Start() override;
    // Gives every mesh renderer among the pieces the broken prop's material.
    void SetMaterial(const std::shared_ptr<Material>& material);
};

}  // namespace sk
