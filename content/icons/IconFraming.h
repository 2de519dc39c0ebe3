#pragma once

#include "platform/base/Vector3.h"

namespace sk {

class Camera;
class GameObject;

// Frames what is under a root in an orthographic camera: the camera looks
// along -`viewFrom` (from that side of the subject) and its square view fits
// every vertex of the root's shapes, leaving `margin` of the side free, but
// for those in the lowest `cropBelow` share of the root's height.
class IconFraming {
public:
    // The size of the box around the root's shapes (zero when it has none).
    static Vector3 Size(const GameObject& root);
    // False when the root has no shape to frame.
    static bool Frame(Camera& camera, const GameObject& root, Vector3 viewFrom,
                      float cropBelow = 0.0f, float margin = 0.06f);
};

}  // namespace sk
