#include "platform/device/InputState.h"

namespace sk {
const char* KeyCodeName(KeyCode) {
    return "None";
}
InputState::InputState() = default;
void InputState::BeginFrame(float) {}
void InputState::SetKey(KeyCode, bool) {}
void InputState::SetMouseButton(int, bool) {}
void InputState::SetMousePosition(Vector2 p) {
    mousePosition_ = p;
}
void InputState::AddMouseScroll(Vector2) {}
void InputState::AddInputText(std::string_view) {}
void InputState::TouchBegan(int, Vector2) {}
void InputState::TouchMoved(int, Vector2) {}
void InputState::TouchEnded(int, Vector2) {}
void InputState::TouchCanceled(int) {}
void InputState::ReleaseAll() {}
void InputState::SetScreen(int w, int h, float dpi) {
    screenWidth_ = w;
    screenHeight_ = h;
    screenDpi_ = dpi;
}
bool InputState::GetKey(KeyCode) const {
    return false;
}
bool InputState::GetKeyDown(KeyCode) const {
    return false;
}
bool InputState::GetKeyUp(KeyCode) const {
    return false;
}
bool InputState::anyKey() const {
    return false;
}
bool InputState::anyKeyDown() const {
    return false;
}
bool InputState::GetMouseButton(int) const {
    return false;
}
bool InputState::GetMouseButtonDown(int) const {
    return false;
}
bool InputState::GetMouseButtonUp(int) const {
    return false;
}
Touch InputState::GetTouch(int) const {
    return {};
}
float InputState::GetAxis(std::string_view) const {
    return 0.0f;
}
float InputState::GetAxisRaw(std::string_view) const {
    return 0.0f;
}
bool InputState::IsKnownAxis(std::string_view) {
    return false;
}
void InputState::StepKeyAxis(KeyAxis&, float, float) {}
InputState::Finger* InputState::FindFinger(int) {
    return nullptr;
}
bool InputState::HeldNow(KeyCode) const {
    return false;
}
}  // namespace sk
