/*
 * Turns one held pointer into a movement vector and hands it to a listener. A press stores the
 * press point and marks the stick active; each update then reads the pointer, moves the knob and
 * sends direction times deflection. While idle it still sends every frame, zero on touch devices
 * and the keyboard axes elsewhere. A release clears the held finger and sends zero straight away.
 */
#include "character/input/JoystickController.h"

#include "match/controller/GameController.h"
#include "platform/base/Mathf.h"
#include "platform/engine/Input.h"

namespace sk {

namespace {

// Below this distance (pixels) from the press point the stick gives no direction.
constexpr float kDeadDistance = 0.00001f;

}  // namespace

bool JoystickController::TouchDevice() {
    return *GameController::isMobile;
}

void JoystickController::SetListener(IJoystickListener* listener) {
    myInputListener = Handle<IJoystickListener>(listener);
}

void JoystickController::Start() {
    if (GameObject* object = inputListenerObject.Get()) {
        // Replaces a listener set earlier, but only if the object really has one; otherwise the
        // earlier one stays.
        if (IJoystickListener* listener = object->GetComponent<IJoystickListener>())
            SetListener(listener);
    }
    // One over (scale x width), times (scale x width): any displacement of a
    // pixel or more gives full deflection.
    float width = 1.0f;
    // The width is kept at 1 or more because it is divided by below.
    if (const RectTransform* base = joystickRect.Get())
        width = Mathf::Max(base->rect().width, 1.0f);
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    magnitudeScale = 1.0f / (scale * width) * scale * width;
    if (RectTransform* base = joystickRect.Get())
        base->gameObject().SetActive(false);
}

void JoystickController::Send(Vector2 value) {
    // Stored before the listener is looked up, so output() is right even when nobody listens.
    output_ = value;
    if (IJoystickListener* listener = myInputListener.Get())
        listener->SetMoveInput(value);
}

void JoystickController::Update() {
    if (!isActive) {
        if (TouchDevice()) {
            Send(Vector2(0, 0));
        } else {
            keyboardAxes = Vector2(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"));
            // Passed on as read: with both axes at 1 this is (1, 1), longer than the stick's own
            // vector, whose length stops at 1.
            Send(keyboardAxes);
        }
        return;
    }
    if (TouchDevice()) {
        // If the finger isn't among this frame's touches, the last position stands and the stick
        // keeps its direction until it is released.
        for (const Touch& touch : Input::touches()) {
            if (touch.fingerId == fingerId)
                pointerPos = touch.position;
        }
    } else {
        pointerPos = Input::mousePosition();
    }
    PlaceKnob();
    const Vector2 d = pointerPos - touchDownPos;
    const float length = d.magnitude();
    // Uses the squared distance: with a scale of 1, half a pixel gives 0.25 and 3 pixels give 9,
    // clamped to 1.
    magnitude = Mathf::Clamp01(magnitudeScale * d.sqrMagnitude());
    // The check avoids dividing by zero when the pointer is still on the press point. A drag of
    // (3, 4) has length 5 and gives (0.6, 0.8).
    const Vector2 direction = length > kDeadDistance ? d / length : Vector2(0, 0);
    Send(direction * magnitude);
}

void JoystickController::OnTouchDown() {
    if (!TouchDevice()) {
        isActive = true;
        touchDownPos = pointerPos = Input::mousePosition();
    } else if (fingerId == -1) {
        const RectTransform* area = joystickSensestiveArea.Get();
        for (const Touch& touch : Input::touches()) {
            // Only a touch that starts in this frame counts, so a finger already resting elsewhere
            // can't take the stick.
            if (touch.phase != TouchPhase::Began)
                continue;
            // With no area set, a new touch anywhere is accepted.
            if (area != nullptr && !area->ContainsScreenPoint(touch.position))
                continue;
            touchDownPos = pointerPos = touch.position;
            fingerId = touch.fingerId;
            isActive = true;
            break;
        }
    }
    // A second finger's refused press gets here too; the base returns to the same press point and
    // the next update puts the knob back under the holding finger.
    if (isActive)
        ShowBaseAtPress();
}

void JoystickController::OnTouchUp() {
    Release();
}

void JoystickController::OnAreaReleased(int pointerId) {
    // With no finger held the release goes through, which just resets an idle stick.
    if (TouchDevice() && fingerId != -1 && pointerId != fingerId)
        return;
    OnTouchUp();
}

void JoystickController::Release() {
    isActive = false;
    fingerId = -1;
    keyboardAxes = Vector2(0, 0);
    Send(Vector2(0, 0));
    if (RectTransform* knob = joystickPoint.Get())
        knob->SetLocalPosition(Vector3(0, 0, 0));
    if (RectTransform* base = joystickRect.Get())
        base->gameObject().SetActive(false);
}

void JoystickController::ShowBaseAtPress() {
    if (RectTransform* base = joystickRect.Get()) {
        base->gameObject().SetActive(true);
        // A screen-space canvas's world x and y are screen pixels.
        base->SetPosition(Vector3(touchDownPos.x, touchDownPos.y, base->position().z));
    }
    if (RectTransform* knob = joystickPoint.Get())
        knob->SetLocalPosition(Vector3(0, 0, 0));
}

void JoystickController::PlaceKnob() {
    RectTransform* base = joystickRect.Get();
    RectTransform* knob = joystickPoint.Get();
    if (base == nullptr || knob == nullptr)
        return;
    // Exactly under the finger, not held inside the base.
    localPoint = base->ScreenToLocal(pointerPos);
    knob->SetLocalPosition(Vector3(localPoint.x, localPoint.y, 0));
}

}  // namespace sk
