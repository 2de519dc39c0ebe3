#pragma once

#include <memory>

#include "platform/base/Vector2.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/media/Material.h"

namespace sk {

// Scrolls a material's main texture by a fixed step every frame.
class TextureTilingAnimator : public MonoBehaviour {
public:
    std::shared_ptr<Material> material;
    Vector2 texOffsetSpeed;  // texture units per frame

    void Update() override;

    Vector2 offset() const { return offset_; }

private:
    Vector2 offset_{0.0f, 0.0f};
};

}  // namespace sk
