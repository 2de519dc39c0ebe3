#pragma once

#include "platform/base/Ray.h"
#include "platform/base/Vector2.h"

namespace sk {

class Camera;

// Where the cameras cast their aim: through the window's aim sprite (else its
// crosshair), or the middle of the screen while the window has neither.
Vector2 CrosshairScreenPoint();
Ray CrosshairRay(const Camera& camera);

}  // namespace sk
