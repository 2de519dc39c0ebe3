#pragma once

#include <memory>
#include <vector>

#include "platform/base/Vector2.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/media/Texture2D.h"

namespace sk {

// A sprite-sheet animation on the object's material: the sheet is cut into
// cells at start (top row first, left to right) and the cells are shown in
// turn at `framesPerSecond`, while the texture also scrolls.
class HTLiquidSpriteSheet : public MonoBehaviour {
public:
    // The most cells cut from one sheet.
    static constexpr int kMaxTiles = 64;

    int uvAnimationTileX = 1;
    int uvAnimationTileY = 1;
    int spriteCount = 1;
    int framesPerSecond = 10;
    Vector2 textureSize{1.0f, 1.0f};
    Vector2 scrollSpeed{0.0f, 0.0f};

    void Start() override;
    void Update() override;
    void SliceSheet();

    const std::vector<std::shared_ptr<Texture2D>>& frames() const { return frames_; }
    // The frame shown now (-1 before the first step).
    int currentFrame() const { return currentFrame_; }

private:
    std::vector<std::shared_ptr<Texture2D>> frames_;
    float startTime_ = 0.0f;
    Vector2 scrollOffset_{0.0f, 0.0f};
    int currentFrame_ = -1;
};

}  // namespace sk
