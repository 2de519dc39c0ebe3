/*
 * Forwards static input queries to the InputState of whichever world is current at the moment of
 * the call. Nothing is cached here, so the same call can give another answer once a different
 * world is current. With no current world, CurrentWorldOrDie aborts the process instead of
 * returning a default value.
 */
#include "platform/engine/Input.h"

#include "platform/engine/GameObject.h"

namespace sk {

namespace {
InputState& State() {
    return detail::CurrentWorldOrDie().input();
}
}  // namespace

bool Input::GetKey(KeyCode key) {
    return State().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return State().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return State().GetKeyUp(key);
}
bool Input::anyKey() {
    return State().anyKey();
}
bool Input::anyKeyDown() {
    return State().anyKeyDown();
}
bool Input::GetMouseButton(int button) {
    return State().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return State().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return State().GetMouseButtonUp(button);
}
Vector2 Input::mousePosition() {
    return State().mousePosition();
}
Vector2 Input::mouseScrollDelta() {
    return State().mouseScrollDelta();
}
// Passes on the reference that InputState returns without copying the text, so a caller that needs
// the string later should take its own copy.
const std::string& Input::inputString() {
    return State().inputString();
}
int Input::touchCount() {
    return State().touchCount();
}
Touch Input::GetTouch(int index) {
    return State().GetTouch(index);
}
const std::vector<Touch>& Input::touches() {
    return State().touches();
}
bool Input::touchSupported() {
    return State().touchSupported();
}
bool Input::mousePresent() {
    return State().mousePresent();
}
float Input::GetAxis(std::string_view axisName) {
    return State().GetAxis(axisName);
}
float Input::GetAxisRaw(std::string_view axisName) {
    return State().GetAxisRaw(axisName);
}

}  // namespace sk
