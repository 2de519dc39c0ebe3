/*
 * Asks the application for 1000 frames per second at start.
 */
#include "core/diagnostics/fpsscript.h"

#include "platform/engine/Application.h"

namespace sk {

void fpsscript::Start() {
    Application::SetTargetFrameRate(kTargetFrameRate);
}

}  // namespace sk
