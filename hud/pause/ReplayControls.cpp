/*
 * Defines the per-world handle through which the replay recorder is found.
 */
#include "hud/pause/ReplayControls.h"

namespace sk {

WorldStatic<Handle<Component>> ReplayControls::recorder;

}  // namespace sk
