/*
 * Throws the pieces of a broken prop outwards, dresses them in the prop's material and schedules
 * their removal together.
 */
#include "character/breakables/DestructionDebris.h"

#include "platform/engine/GameObject.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/Rigidbody.h"

namespace sk {

void DestructionDebris::Start() {
    const Vector3 centre = transform().position();
    for (Rigidbody* piece : GetComponentsInChildren<Rigidbody>()) {
        // The search includes this object itself, which marks the centre and is not a piece.
        if (&piece->gameObject() == &gameObject())
            continue;
        // Normalized, so pieces 0.1 m and 2 m out get the same impulse.
        const Vector3 away = (piece->transform().position() - centre).normalized();
        piece->AddForce(away * kPushImpulse, ForceMode::Impulse);
    }
    Object::Destroy(&gameObject(), kLifeSeconds);
}

void DestructionDebris::SetMaterial(const std::shared_ptr<Material>& material) {
    for (MeshRenderer* renderer : GetComponentsInChildren<MeshRenderer>(true))
        renderer->SetSharedMaterial(material);
}

}  // namespace sk
