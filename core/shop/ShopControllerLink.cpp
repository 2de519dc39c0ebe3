/*
 * Keeps a handle to one connected component per world and forwards two messages by name to its
 * game object, doing nothing while the handle yields null.
 */
#include "core/shop/ShopControllerLink.h"

#include "core/catalogue/ShopItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

ShopControllerLink::ShopControllerLink(World&) {}

ShopControllerLink& ShopControllerLink::Of(World& world) {
    return world.Service<ShopControllerLink>();
}

ShopControllerLink& ShopControllerLink::Current() {
    World* world = World::Current();
    if (world == nullptr)
        detail::NoCurrentWorld("ShopControllerLink");
    return Of(*world);
}

void ShopControllerLink::Connect(MonoBehaviour& controller) {
    controller_ = Handle<MonoBehaviour>(&controller);
}

// Connecting replaces the previous controller, so an old one destroyed after a new one has
// connected must not cut the new one off; hence the comparison.
void ShopControllerLink::Disconnect(const MonoBehaviour& controller) {
    if (controller_.Get() == &controller)
        controller_ = nullptr;
}

void ShopControllerLink::ReplaceMenuPlayer(ShopItem& character) const {
    if (MonoBehaviour* target = controller_.Get())
        target->gameObject().SendMessage("ReplaceMenuPlayer", &character);
}

void ShopControllerLink::ApplySavedOutfitToPreview() const {
    if (MonoBehaviour* target = controller_.Get())
        target->gameObject().SendMessage("ApplySavedOutfitToPreview");
}

}  // namespace sk
