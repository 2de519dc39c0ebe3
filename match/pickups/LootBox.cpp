#include "match/pickups/LootBox.h"

#include "match/pickups/AmmoGenerator.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

namespace {
constexpr const char* kDestroyForRoom = "DestroyForRoom";
}  // namespace

const RpcTable& LootBox::Rpcs() {
    // A hit is found on the attacker's client, so anyone may break a crate;
    // a broken crate stays broken.
    static const RpcTable table{
        OwnershipMode::Fixed,
        {
            Rpc("BreakLootBoxR", &LootBox::BreakLootBoxR, RpcSender::Anyone),
        }};
    return table;
}

void LootBox::DeclareMessages(MessageTable& table) {
    table.Add(kDestroyForRoom, &LootBox::DestroyForRoom);
}

void LootBox::ApplyDamage(float amount, int fromViewId) {
    (void)amount;
    (void)fromViewId;
    if (!IsIntact())
        return;
    NetworkView* view = networkView();
    if (view != nullptr && view->viewId() > 0 && world().Service<RoomClient>().InRoom())
        view->RPC("BreakLootBoxR", RpcTarget::AllBuffered);
    else
        BreakLootBoxR();  // a crate outside any room
}

void LootBox::AddHealth(float amount) {
    (void)amount;
}

void LootBox::BreakLootBoxR() {
    if (!IsIntact())
        return;
    intact = 0;
    if (GameObject* model = crate.Get())
        model->SetActive(false);
    if (ParticleSystem* effect = explodeFX.Get())
        effect->Play();
    if (!IsMine())
        return;
    // The controller alone drops the loot and removes the crate.
    if (AmmoGenerator* generator = AmmoGenerator::Get())
        generator->DropLootAt(transform().position());
    Invoke(kDestroyForRoom, kDestroyDelay);
}

void LootBox::DestroyForRoom() {
    RoomClient& rooms = world().Service<RoomClient>();
    if (NetworkView* view = networkView(); view != nullptr && rooms.InRoom())
        rooms.Destroy(*view);
    else
        Object::Destroy(&gameObject());
}

}  // namespace sk
