/*
 * Plays a sprite sheet by swapping the material's main texture. Start limits the counts, cuts the
 * sheet into separate textures and notes the time; Update works out the current frame from the
 * time passed since then and also moves the scroll offset. The cutting has to come first, because
 * Update replaces the sheet on the material with single frames.
 */
#include "sandbox/decor/HTLiquidSpriteSheet.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/media/Material.h"
#include "platform/media/Renderer.h"

namespace sk {

void HTLiquidSpriteSheet::Start() {
    // Counts from the scene are kept to a sheet that can be cut: at least one
    // cell a side, and no more sprites than cells.
    uvAnimationTileX = std::clamp(uvAnimationTileX, 1, kMaxTiles);
    uvAnimationTileY = std::clamp(uvAnimationTileY, 1, kMaxTiles);
    spriteCount = std::clamp(spriteCount, 0, uvAnimationTileX * uvAnimationTileY);
    // Slots begin empty and stay so if the sheet can't be cut; Update then leaves the texture as
    // it is.
    frames_.assign(static_cast<std::size_t>(spriteCount), nullptr);
    SliceSheet();
    startTime_ = Time::time();
}

void HTLiquidSpriteSheet::SliceSheet() {
    Renderer* renderer = GetComponent<Renderer>();
    std::shared_ptr<Material> material = renderer != nullptr ? renderer->material() : nullptr;
    std::shared_ptr<Texture2D> sheet =
        material ? material->GetTexture(Material::kMainTex) : nullptr;
    if (!sheet) {
        Debug::LogWarning("HTLiquidSpriteSheet: no sheet on " + gameObject().name());
        return;
    }
    // Whole pixels only: a sheet 130 wide in 4 columns gives cells of 32 and leaves 2 pixels
    // unused.
    const int cellWidth = sheet->width() / uvAnimationTileX;
    const int cellHeight = sheet->height() / uvAnimationTileY;
    if (cellWidth < 1 || cellHeight < 1)
        return;
    std::size_t made = 0;
    // Pixel rows count from the bottom, so the top row has the highest index. With 4 by 2 cells
    // and 6 sprites, row 1 fills frames 0 to 3 and row 0 fills 4 and 5.
    for (int row = uvAnimationTileY - 1; row >= 0 && made < frames_.size(); --row) {
        for (int column = 0; column < uvAnimationTileX && made < frames_.size(); ++column) {
            auto frame = std::make_shared<Texture2D>(cellWidth, cellHeight);
            frame->SetPixels(
                sheet->GetPixels(column * cellWidth, row * cellHeight, cellWidth, cellHeight));
            frame->Apply();
            frames_[made++] = std::move(frame);
        }
    }
}

void HTLiquidSpriteSheet::Update() {
    const float now = Time::time();
    const float cells = static_cast<float>(uvAnimationTileX * uvAnimationTileY);
    float f = std::fmod((now - startTime_) * static_cast<float>(framesPerSecond), cells);
    // Restarts once the sprites run out before the cells do: 6 sprites in 8 cells at 10 a second
    // restart at 0.6 seconds. The finite test comes first, since converting a NaN to int is
    // undefined. A negative rate keeps restarting at frame 0.
    if (!std::isfinite(f) || f < 0.0f || static_cast<int>(f) >= spriteCount) {
        startTime_ = now;
        f = 0.0f;
    }
    Renderer* renderer = GetComponent<Renderer>();
    std::shared_ptr<Material> material = renderer != nullptr ? renderer->material() : nullptr;
    if (!material)
        return;
    material->SetTextureScale(Material::kMainTex, textureSize);
    scrollOffset_ = scrollOffset_ + scrollSpeed * Time::deltaTime();
    material->SetTextureOffset(Material::kMainTex, scrollOffset_);
    currentFrame_ = static_cast<int>(f);
    if (currentFrame_ < static_cast<int>(frames_.size()) && frames_[currentFrame_])
        material->SetTexture(Material::kMainTex, frames_[currentFrame_]);
}

}  // namespace sk
