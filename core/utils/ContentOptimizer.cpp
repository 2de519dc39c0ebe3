/*
 * Applies the device tier once, at start: a weak device strips shadows, and either tier can have
 * the object destroyed through its own flag.
 */
#include "core/utils/ContentOptimizer.h"

#include "core/utils/DeviceTier.h"
#include "platform/media/Renderer.h"

namespace sk {

void ContentOptimizer::Start() {
    if (DeviceTier::IsWeakDevice()) {
        if (DestroyIfWeakDevice)
            Object::Destroy(&gameObject());
        // True takes in renderers on inactive objects too.
        for (Renderer* renderer : GetComponentsInChildren<Renderer>(true)) {
            renderer->SetReceiveShadows(false);
            renderer->SetShadowCastingMode(ShadowCastingMode::Off);
        }
    } else if (DestroyIfStrongDevice) {
        Object::Destroy(&gameObject());
    }
}

}  // namespace sk
