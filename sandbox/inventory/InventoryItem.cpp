/*
 * Turns damage counted locally into a networked removal: ApplyDamage lowers hp on this client and,
 * at zero or less, sends DestroySelfR to all, where only the client that controls the view acts on
 * it. The name and category lookups are separate from that path.
 */
#include "sandbox/inventory/InventoryItem.h"

#include <cmath>

#include "core/catalogue/DataModel.h"
#include "platform/base/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

const RpcTable& InventoryItem::Rpcs() {
    // Ownership is asked of the owner, who grants it only while nobody else
    // holds the prop (PropRoomEvents).
    static const RpcTable table{
        OwnershipMode::Request,
        {
            // Any copy that reaches zero hit points asks.
            Rpc("DestroySelfR", &InventoryItem::DestroySelfR, RpcSender::Anyone),
        }};
    return table;
}

std::string InventoryItem::GetTemplateName() const {
    if (!templateName.empty())
        return templateName;
    std::string name = gameObject().name();
    // Repeats until no tag is left, 7 being the tag's length: "Oak Tree(Clone)(Clone)" ends up as
    // "OakTree".
    for (std::size_t at = name.find("(Clone)"); at != std::string::npos; at = name.find("(Clone)"))
        name.erase(at, 7);
    std::erase(name, ' ');
    return name;
}

void InventoryItem::SetTemplateName(std::string name) {
    templateName = std::move(name);
}

std::string InventoryItem::GetCategoryName() const {
    const DataModel* model = (*DataModel::instance).Get();
    if (model == nullptr)
        return {};
    for (const InventoryCategory& category : model->InventoryCategories) {
        if (category.id == categoryId)
            return category.name;
    }
    return {};
}

void InventoryItem::ApplyDamage(float amount, int fromViewId) {
    (void)fromViewId;
    // A NaN would turn hp into NaN, for which hp > 0 is false, so the prop would ask for its
    // removal at once.
    if (!std::isfinite(amount))
        return;
    hp -= amount;
    if (hp > 0.0f)
        return;
    if (NetworkView* view = networkView())
        view->RPC("DestroySelfR", RpcTarget::All);
}

void InventoryItem::AddHealth(float amount) {
    (void)amount;
}

void InventoryItem::DestroySelfR(const RpcInfo& info) {
    (void)info;
    NetworkView* view = networkView();
    // Several requests can arrive for one prop, so one already pending destruction is left alone.
    if (view == nullptr || !view->IsMine() || gameObject().destroyPending())
        return;
    if (RoomClient* rooms = RoomClient::Current(); rooms != nullptr && rooms->InRoom())
        rooms->Destroy(*view);
    else
        Object::Destroy(&view->rootObject());
}

}  // namespace sk
