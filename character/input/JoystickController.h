#pragma once

#include "character/input/IJoystickListener.h"
#include "platform/base/Vector2.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace sk {

// The floating movement stick: a press inside its sensitive area places the
// base under the finger, the knob follows the finger, and every frame the
// listener gets the direction from the press point times the deflection.
// It holds one finger at a time. On devices without touch the mouse holds it,
// and while idle the keyboard axes "Horizontal" and "Vertical" stand in.
class JoystickController : public MonoBehaviour {
public:
    // ---- set on the template ----
    Handle<GameObject> inputListenerObject;  // its IJoystickListener listens from the start
    Handle<IJoystickListener> myInputListener;
    Handle<RectTransform> joystickPoint;           // the knob
    Handle<RectTransform> joystickRect;            // the base, hidden while not touched
    Handle<RectTransform> joystickSensestiveArea;  // where a touch may start the stick
    Handle<Canvas> canvas;

    // ---- state ----
    Vector2 touchDownPos;
    Vector2 pointerPos;
    Vector2 keyboardAxes;
    bool isActive = false;
    float magnitudeScale = 1.0f;
    float magnitude = 0.0f;
    int fingerId = -1;
    Vector2 localPoint;

    void Start() override;
    void Update() override;

    // The sensitive area was pressed: the first touch that has just begun
    // inside it takes the stick, unless a finger already holds it.
    void OnTouchDown();
    void OnTouchUp();
    void Release();
    // A release reported by the area with its pointer: on touch devices a
    // finger other than the one holding the stick releases nothing (it was
    // refused when it pressed).
    void OnAreaReleased(int pointerId);

    void SetListener(IJoystickListener* listener);
    // The last vector handed to the listener.
    Vector2 output() const { return output_; }

private:
    void Send(Vector2 value);
    void ShowBaseAtPress();
    void PlaceKnob();
    static bool TouchDevice();

    Vector2 output_;
};

}  // namespace sk
