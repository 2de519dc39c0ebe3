#pragma once

#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/media/Camera.h"
#include "platform/ui/RectTransform.h"

namespace sk {

// Scene data only: a camera, a rectangle and a point set in the scene.
class RectUtil : public MonoBehaviour {
public:
    Handle<Camera> MainCam;
    Handle<RectTransform> myRectT;
    Vector3 point;
};

}  // namespace sk
