/*
 * Steps a set of renderers through a list of textures, in the same way on every client. A press
 * works out the next index and sends it to all if this client controls the changer, otherwise to
 * the controller, which relays it. RPC_SetTexture is the one place where the index and the
 * materials change, so nothing is shown before the call arrives. The trigger methods keep the
 * world's TriggerPropTargets informed of the local player.
 */
#include "sandbox/worldprops/TextureChangerTrigger.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/media/Material.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"
#include "sandbox/worldprops/LocalPlayerZone.h"
#include "sandbox/worldprops/TriggerPropTargets.h"

namespace sk {

const RpcTable& TextureChangerTrigger::Rpcs() {
    // Anyone at the changer presses; its controller relays the press so the
    // room keeps one latest call for late joiners.
    static const RpcTable table{{
        Rpc("RPC_SetTexture", &TextureChangerTrigger::RPC_SetTexture, RpcSender::Anyone,
            RpcBuffering::LatestOnly),
    }};
    return table;
}

void TextureChangerTrigger::RequestNextTexture() {
    if (textures.empty())
        return;
    NetworkView* view = networkView();
    if (view == nullptr)
        return;
    // After the last texture comes the first: with 3 textures, index 2 gives (2 + 1) % 3 = 0. It
    // counts from the texture shown now, so two presses made before the call arrives ask for the
    // same one.
    const int next = (currentIndex_ + 1) % static_cast<int>(textures.size());
    if (view->IsMine())
        view->RPC("RPC_SetTexture", RpcTarget::AllBuffered, next);
    else if (const std::optional<Player> controller = view->Controller())
        view->RPC("RPC_SetTexture", *controller, next);
}

void TextureChangerTrigger::RPC_SetTexture(int index, const RpcInfo& info) {
    // Checked before anything else, because the index is used below to read the list and a
    // controller would otherwise relay it to the room.
    if (index < 0 || index >= static_cast<int>(textures.size())) {
        world().log().Warning("RPC_SetTexture on changer " +
                              std::to_string(networkView() ? networkView()->viewId() : 0) +
                              " dropped: texture " + std::to_string(index) + " out of range");
        return;
    }
    NetworkView* view = networkView();
    const RoomClient* rooms = RoomClient::Current();
    // Without a view or a room there is no sender to check, and the texture is applied directly.
    if (view != nullptr && rooms != nullptr) {
        const std::int32_t sender = info.SenderActor();
        const bool fromController =
            sender == view->controllerActor() || (view->IsMine() && sender == rooms->localActor());
        if (!fromController) {
            // A press sent to us as the controller: shown once it comes back to all.
            if (view->IsMine())
                view->RPC("RPC_SetTexture", RpcTarget::AllBuffered, index);
            else
                world().log().Warning("RPC_SetTexture dropped: not from the changer's controller");
            return;
        }
    }
    // Kept even if no renderer is left, so the next press still moves on from here.
    currentIndex_ = index;
    for (const Handle<Renderer>& target : targetRenderers) {
        Renderer* renderer = target.Get();
        if (renderer == nullptr)
            continue;
        if (std::shared_ptr<Material> material = renderer->material())
            material->SetMainTexture(textures[static_cast<std::size_t>(index)]);
    }
}

// The targets are kept per world, so they are reached only while a world is current.
void TextureChangerTrigger::OnDisable() {
    if (World::Current() != nullptr)
        TriggerPropTargets::Current().ClearTextureChangerTarget(*this);
}

void TextureChangerTrigger::OnTriggerEnter(Collider& other) {
    if (IsLocalPlayerCollider(other))
        TriggerPropTargets::Current().SetTextureChangerTarget(*this);
}

void TextureChangerTrigger::OnTriggerExit(Collider& other) {
    if (IsLocalPlayerCollider(other))
        TriggerPropTargets::Current().ClearTextureChangerTarget(*this);
}

}  // namespace sk
