/*
 * Sets the object's active flag from the device tier, once at start.
 */
#include "core/utils/DisableOnWeak.h"

#include "core/utils/DeviceTier.h"

namespace sk {

void DisableOnWeak::Start() {
    gameObject().SetActive(!DeviceTier::IsWeakDevice());
}

}  // namespace sk
