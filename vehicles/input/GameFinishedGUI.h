#pragma once

#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/RawImage.h"

namespace sk {

// A touch steering wheel: a press inside its rectangle grabs it, the drag's
// distance from the rectangle's centre turns the wheel image (a steering
// value of one per half width, one degree per unit), and letting go resets
// the value. No car reads it; cars are steered by their input panel.
class GameFinishedGUI : public MonoBehaviour {
public:
    Handle<RawImage> steeringWheel;
    Handle<RawImage> steeringRect;

    // ---- state; positions and sizes in screen pixels ----
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    Vector2 wheelSize;
    Vector3 wheelPosition;
    Vector3 wheelEuler;
    Vector2 touchPosition;
    bool dragging = false;
    float steering = 0.0f;
    Vector3 rectPosition;
    Vector2 rectSize;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Strictly inside the rectangle.
    bool InsideRect(Vector2 point) const;

private:
    bool laidOut_ = false;
};

}  // namespace sk
