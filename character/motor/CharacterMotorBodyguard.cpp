// The bodyguard the player calls from the match screen.
#include "character/motor/CharacterMotor.h"
#include "core/catalogue/DataModel.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

void CharacterMotor::SpawnBodyguard(const std::string& itemId) {
    if (!IsMine())
        return;
    const DataModel* catalogue = (*DataModel::instance).Get();
    const std::string name = catalogue != nullptr ? catalogue->GetBodyguardName(itemId) : "";
    if (name.empty()) {
        world().log().Warning("No bodyguard template for item '" + itemId + "'");
        return;
    }
    // One bodyguard at a time: an older one would run on with nobody to guard.
    DestroyCurrentBodyguard();
    const Transform& t = transform();
    const Vector3 at = t.position() + t.forward() * kBodyguardAhead - t.right() * kBodyguardLeft;
    GameObject* object = world().Service<RoomClient>().Instantiate(name, at, t.rotation());
    if (object == nullptr)
        return;
    if (IBodyguard* guard = object->GetComponent<IBodyguard>())
        guard->SetOwner(*this);
    else
        world().log().Warning("Template '" + name + "' carries no bodyguard");
}

void CharacterMotor::DestroyCurrentBodyguard() {
    IBodyguard* guard = myBodyguard.Get();
    myBodyguard.Reset();
    if (guard != nullptr)
        guard->Dismiss();
}

}  // namespace sk
