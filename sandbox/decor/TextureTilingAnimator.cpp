/*
 * The offset advances every frame, even while no material is set.
 */
#include "sandbox/decor/TextureTilingAnimator.h"

namespace sk {

void TextureTilingAnimator::Update() {
    offset_ = offset_ + texOffsetSpeed;
    if (material)
        material->SetMainTextureOffset(offset_);
}

}  // namespace sk
