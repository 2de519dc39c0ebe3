/*
 * Lays out a steering wheel image and its touch rectangle from the screen size, then follows one
 * pointer to turn the wheel. The size is read on waking and used on the first enable, and both
 * must precede the updates, which test presses against the rectangle and divide by its half width.
 */
#include "vehicles/input/GameFinishedGUI.h"

#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/ui/RectTransform.h"

namespace sk {

namespace {

void Place(const Handle<RawImage>& image, Vector3 position, Vector2 size) {
    if (RawImage* i = image.Get()) {
        i->transform().SetPosition(position);
        if (RectTransform* rect = i->rectTransform())
            rect->SetSizeDelta(size);
    }
}

// The first finger on a touch screen, else the mouse.
struct Pointer {
    bool down = false;
    bool up = false;
    Vector2 at;
};

// While a finger is down the mouse is ignored. A cancelled touch counts as a release, so a drag
// cannot outlive it.
Pointer Primary() {
    if (Input::touchCount() > 0) {
        const Touch t = Input::GetTouch(0);
        return {t.phase == TouchPhase::Began,
                t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled, t.position};
    }
    return {Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), Input::mousePosition()};
}

}  // namespace

void GameFinishedGUI::Awake() {
    screenWidth = static_cast<float>(Screen::width());
    screenHeight = static_cast<float>(Screen::height());
}

void GameFinishedGUI::OnEnable() {
    // The layout is made once; enabling again keeps it.
    if (laidOut_)
        return;
    laidOut_ = true;
    const float w = screenWidth;
    const float h = screenHeight;
    wheelSize = Vector2(0.2f * w, 0.2f * w);
    // 0.052 W from the left edge, resting on the bottom.
    wheelPosition = Vector3(0.052f * w + 0.5f * wheelSize.x, 0.5f * wheelSize.y, 0.0f);
    wheelEuler = Vector3::zero;
    rectPosition = Vector3(0.2f * w, 0.2f * h, 0.0f);
    rectSize = Vector2(0.3f * w, 0.15f * h);
    Place(steeringWheel, wheelPosition, wheelSize);
    if (RawImage* wheel = steeringWheel.Get())
        wheel->transform().SetEulerAngles(wheelEuler);
    Place(steeringRect, rectPosition, rectSize);
    dragging = false;
}

bool GameFinishedGUI::InsideRect(Vector2 point) const {
    return point.x > rectPosition.x - 0.5f * rectSize.x &&
           point.x < rectPosition.x + 0.5f * rectSize.x &&
           point.y > rectPosition.y - 0.5f * rectSize.y &&
           point.y < rectPosition.y + 0.5f * rectSize.y;
}

void GameFinishedGUI::Update() {
    const Pointer pointer = Primary();
    if (pointer.down && InsideRect(pointer.at)) {
        touchPosition = pointer.at;
        dragging = true;
    }
    if (dragging) {
        // With a centre at 200 and a width of 300, a pointer at 275 gives 75 / 150 = 0.5. The
        // value is not limited beyond the edges.
        steering = (pointer.at.x - rectPosition.x) / (0.5f * rectSize.x);
        wheelEuler = Vector3(0.0f, 0.0f, steering);
        if (RawImage* wheel = steeringWheel.Get())
            wheel->transform().SetEulerAngles(wheelEuler);
    }
    // Handled after the drag, so the release frame still turns the image to the final position.
    if (pointer.up) {
        // The image keeps its last turn until the next drag.
        dragging = false;
        steering = 0.0f;
        wheelEuler = Vector3::zero;
    }
}

}  // namespace sk
