#include "character/effects/AreaDamage.h"

#include <algorithm>
#include <vector>

#include "character/damage/IDamageable.h"
#include "character/damage/IHealthOwner.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace sk {

namespace {

struct Target {
    const void* key = nullptr;  // the health owner, else the receiver itself
    Handle<Collider> collider;  // the first collider of the target inside
    bool bodyPart = false;
    Handle<Component> ownReceiver;  // the receiver on the health owner's own object
};

// The receiver a target is hit through: the one on its health owner's own
// object when there is one (a character's own, whatever of it is inside),
// else a collider that is no body part, else the first one found.
IDamageable* ReceiverOf(const Target& target) {
    if (Component* own = target.ownReceiver.Get())
        return dynamic_cast<IDamageable*>(own);
    const Collider* collider = target.collider.Get();
    return collider != nullptr ? collider->gameObject().GetComponent<IDamageable>() : nullptr;
}

}  // namespace

int AreaDamage::Deal(Vector3 center, float radius, float damage, int fromWhom, int layerMask,
                     const std::function<bool(const Collider&)>& skip) {
    std::vector<Target> targets;
    for (const Handle<Collider>& handle :
         Physics::OverlapSphere(center, radius, layerMask, QueryTriggerInteraction::Collide)) {
        const Collider* collider = handle.Get();
        if (collider == nullptr || (skip && skip(*collider)))
            continue;
        const GameObject& object = collider->gameObject();
        if (object.GetComponent<IDamageable>() == nullptr)
            continue;
        const IHealthOwner* owner = object.GetComponentInParent<IHealthOwner>(true);
        const void* key =
            owner != nullptr ? static_cast<const void*>(owner) : object.GetComponent<IDamageable>();
        const bool bodyPart = object.CompareTag("BodyPart");
        auto same = [key](const Target& t) { return t.key == key; };
        if (auto found = std::find_if(targets.begin(), targets.end(), same);
            found != targets.end()) {
            if (found->bodyPart && !bodyPart) {
                found->collider = handle;
                found->bodyPart = false;
            }
            continue;
        }
        Target target{key, handle, bodyPart, {}};
        if (const auto* ownerComponent = dynamic_cast<const Component*>(owner)) {
            if (auto* own = ownerComponent->GetComponent<IDamageable>())
                target.ownReceiver = dynamic_cast<Component*>(own);
        }
        targets.push_back(target);
    }
    int dealt = 0;
    for (const Target& target : targets) {
        // An earlier hit may have removed this one.
        if (IDamageable* receiver = ReceiverOf(target)) {
            receiver->Damage(damage, fromWhom);
            ++dealt;
        }
    }
    return dealt;
}

}  // namespace sk
