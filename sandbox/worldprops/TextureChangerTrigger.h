#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/media/Renderer.h"
#include "platform/media/Texture2D.h"
#include "platform/roomclient/NetworkBehaviour.h"

namespace sk {

class Collider;

// Walls that anyone standing at the changer repaints for the whole room: the
// next texture goes through the changer's controller to every copy, and the
// room keeps the latest for players who join later.
class TextureChangerTrigger : public Networked<TextureChangerTrigger> {
public:
    static const RpcTable& Rpcs();

    std::vector<Handle<Renderer>> targetRenderers;
    std::vector<std::shared_ptr<Texture2D>> textures;

    // The texture button.
    void RequestNextTexture();
    // Every copy: shows textures[index]; an index outside the list is dropped.
    void RPC_SetTexture(int index, const RpcInfo& info);

    int currentTextureIndex() const { return currentIndex_; }

    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    int currentIndex_ = 0;
};

}  // namespace sk
