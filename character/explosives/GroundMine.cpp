/*
 * Lets a touched mine go off once, with the blast shown locally and damage and removal left to its
 * owner's client.
 */
#include "character/explosives/GroundMine.h"

#include "character/damage/DamageReciver2.h"
#include "match/controller/GameController.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

void GroundMine::GrenadeStart() {
    const NetworkView* own = GetComponent<NetworkView>();
    const GameController* controller = GameController::Get();
    const CharacterMotor* layer = controller != nullptr ? controller->OurPlayer.Get() : nullptr;
    if (own != nullptr && own->IsMine() && layer != nullptr) {
        // DealAreaDamage takes the thrower from this field; without it the mine would clear smoke
        // but hurt nobody.
        parentView = layer->networkView();
        parentViewID = layer->GetViewId();
    }
}

void GroundMine::OnTriggerEnter(Collider& other) {
    if (other.gameObject().GetComponent<DamageReciver2>() != nullptr)
        Explode();
}

void GroundMine::Explode() {
    if (exploded_)
        return;
    // The mine is not recycled here, and a copy that is not the owner's returns below without
    // removing itself, so further touches must be ignored.
    exploded_ = true;
    ShowBlast(BulletType::Grenade);
    NetworkView* own = GetComponent<NetworkView>();
    if (own == nullptr || !own->IsMine())
        return;
    DealAreaDamage();
    world().Service<RoomClient>().Destroy(*own);
}

}  // namespace sk
