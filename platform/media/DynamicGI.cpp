/*
 * Keeps the count of environment updates in the current world's render settings, so callers in one
 * world share it.
 */
#include "platform/media/DynamicGI.h"

#include "platform/media/MediaSystem.h"

namespace sk {

void DynamicGI::UpdateEnvironment() {
    ++MediaSystem::Current().renderSettings().environmentUpdates;
}

int DynamicGI::environmentUpdateCount() {
    return MediaSystem::Current().renderSettings().environmentUpdates;
}

}  // namespace sk
