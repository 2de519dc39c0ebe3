#pragma once

#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"
#include "platform/physics/CharacterController.h"
#include "sandbox/inventory/ISandboxZombie.h"
#include "vehicles/bots/BotController.h"

namespace sk {

// The zombie of the zombie modes and the sandbox: a bot that also works in
// arenas without a navigation mesh, where it walks straight at its target on
// a character controller at kChaseSpeed. The arena says which it is when the
// zombie is created; the other way of moving is removed from the object.
class InvZombie : public BotController, public ISandboxZombie {
public:
    static constexpr float kChaseSpeed = 4.0f;
    // How far from the mesh a freshly placed zombie may stand.
    static constexpr float kMeshSearchRadius = 3.0f;
    static constexpr const char* kFarFromMeshLine =
        "[InvZombie] Зомби заспавнен слишком далеко от NavMesh! Позиция: {0}. Проверьте "
        "точки спавна на сцене.";

    Handle<CharacterController> charController;
    bool useNavMesh = true;
    Vector3 moveVelocity;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ChaseDirectly();

protected:
    void SetMoverEnabled(bool enabled) override;
};

}  // namespace sk
