/*
 * Turns device events, which may arrive at any moment, into a picture of the input that stays
 * fixed for one frame. Setters such as SetKey, AddMouseScroll and TouchMoved store what has
 * happened since the last frame. BeginFrame moves that into the frame's own fields, clears what
 * was pending and steps the smoothed key axes. GetKey, GetTouch and GetAxis read the frame's
 * fields, so an event shows up after the next BeginFrame. Call BeginFrame once per frame, after
 * the events are fed in and before the game asks.
 */
#include "platform/device/InputState.h"

#include <algorithm>
#include <cmath>

namespace sk {

namespace {

// Indexed by the numeric value of KeyCode, so the order must follow the enum.
constexpr const char* kKeyNames[] = {
    "None",       "A",           "B",
    "C",          "D",           "E",
    "F",          "G",           "H",
    "I",          "J",           "K",
    "L",          "M",           "N",
    "O",          "P",           "Q",
    "R",          "S",           "T",
    "U",          "V",           "W",
    "X",          "Y",           "Z",
    "Alpha0",     "Alpha1",      "Alpha2",
    "Alpha3",     "Alpha4",      "Alpha5",
    "Alpha6",     "Alpha7",      "Alpha8",
    "Alpha9",     "UpArrow",     "DownArrow",
    "LeftArrow",  "RightArrow",  "Space",
    "Escape",     "Return",      "Tab",
    "Backspace",  "Delete",      "LeftShift",
    "RightShift", "LeftControl", "RightControl",
    "LeftAlt",    "RightAlt",    "F1",
    "F2",         "F3",          "F4",
    "F5",         "F6",          "F7",
    "F8",         "F9",          "F10",
    "F11",        "F12",         "Mouse0",
    "Mouse1",     "Mouse2",
};
// This compares counts alone; two names in swapped places would still compile.
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(KeyCode::Count_),
              "every key code has a name");

constexpr std::size_t Index(KeyCode key) {
    return static_cast<std::size_t>(key);
}

// Leaves out index 0, the "None" key, and everything from Count_ on, so the key arrays are not
// indexed outside their range.
bool ValidKey(KeyCode key) {
    return Index(key) > 0 && Index(key) < static_cast<std::size_t>(KeyCode::Count_);
}

// Relies on the mouse codes following each other from Mouse0. It does not check the range, so
// callers do that first.
KeyCode MouseKey(int button) {
    return static_cast<KeyCode>(Index(KeyCode::Mouse0) + static_cast<std::size_t>(button));
}

// Does not overshoot: from 0.5 towards 1 with a step of 0.25 it gives 0.75, then exactly 1.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

enum class AxisId { Horizontal, Vertical, MouseX, MouseY, MouseScroll, None };

// Names must match exactly, including case and the space in "Mouse X".
AxisId AxisFromName(std::string_view name) {
    if (name == "Horizontal") {
        return AxisId::Horizontal;
    }
    if (name == "Vertical") {
        return AxisId::Vertical;
    }
    if (name == "Mouse X") {
        return AxisId::MouseX;
    }
    if (name == "Mouse Y") {
        return AxisId::MouseY;
    }
    if (name == "Mouse ScrollWheel") {
        return AxisId::MouseScroll;
    }
    return AxisId::None;
}

}  // namespace

const char* KeyCodeName(KeyCode key) {
    std::size_t i = Index(key);
    return i < std::size(kKeyNames) ? kKeyNames[i] : "None";
}

InputState::InputState() = default;

void InputState::BeginFrame(float deltaTime) {
    // A negative, infinite or NaN time becomes 0, so the axes hold still for this frame. A NaN let
    // through would stay in their values.
    deltaTime = std::isfinite(deltaTime) && deltaTime > 0.0f ? deltaTime : 0.0f;

    // Held state carries on, while presses and releases belong to one frame and are cleared. A key
    // pressed and released between two frames is not held, yet shows both as down and as up, so a
    // quick tap is not lost.
    frameHeld_ = keyHeld_;
    frameDown_ = keyPressed_;
    frameUp_ = keyReleased_;
    keyPressed_.fill(false);
    keyReleased_.fill(false);

    // Movement is measured between frames, so several moves within one frame add up to a single
    // difference.
    mouseDelta_ = {mousePosition_.x - lastFrameMousePosition_.x,
                   mousePosition_.y - lastFrameMousePosition_.y};
    lastFrameMousePosition_ = mousePosition_;
    scrollDelta_ = pendingScroll_;
    pendingScroll_ = {};
    inputString_ = std::move(pendingText_);
    // A moved-from string has an unspecified value, so it is emptied explicitly before new text is
    // added.
    pendingText_.clear();

    // A finger shown as lifted last frame is gone now.
    std::erase_if(fingers_, [](const Finger& f) { return f.shownEnded; });
    // Rebuilt from fingers_ each frame. Phases are tested in order of importance: a finger that
    // lifts while moving shows as Ended, with its last movement still in deltaPosition.
    touches_.clear();
    for (Finger& f : fingers_) {
        Touch t;
        t.fingerId = f.fingerId;
        t.position = f.position;
        t.deltaPosition = {f.position.x - f.lastFramePosition.x,
                           f.position.y - f.lastFramePosition.y};
        if (f.beganPending) {
            // A finger that also lifted before this frame shows Began now and Ended next.
            t.phase = TouchPhase::Began;
            t.deltaPosition = {};
            f.beganPending = false;
        } else if (f.endPending) {
            t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            // Keeps the finger in the list for the frame that shows its end; the next BeginFrame
            // erases it.
            f.shownEnded = true;
        } else if (t.deltaPosition.x != 0.0f || t.deltaPosition.y != 0.0f) {
            t.phase = TouchPhase::Moved;
        } else {
            t.phase = TouchPhase::Stationary;
        }
        // Updated on the Began frame too, so movement made before that frame is not counted in the
        // next one.
        f.lastFramePosition = f.position;
        touches_.push_back(t);
    }

    // Reads frameHeld_, so it must run after the copy at the top of this method.
    auto held = [this](KeyCode a, KeyCode b) { return HeldNow(a) || HeldNow(b); };
    // Opposite keys cancel out: D and A held together give 1 - 1 = 0, and the axis falls back to
    // rest.
    float horizontal = (held(KeyCode::D, KeyCode::RightArrow) ? 1.0f : 0.0f) -
                       (held(KeyCode::A, KeyCode::LeftArrow) ? 1.0f : 0.0f);
    float vertical = (held(KeyCode::W, KeyCode::UpArrow) ? 1.0f : 0.0f) -
                     (held(KeyCode::S, KeyCode::DownArrow) ? 1.0f : 0.0f);
    StepKeyAxis(horizontal_, horizontal, deltaTime);
    StepKeyAxis(vertical_, vertical, deltaTime);
}

// Moves the value towards the raw direction at kAxisSensitivity per second while a key is held,
// and back to 0 at kAxisGravity per second once it is not.
void InputState::StepKeyAxis(KeyAxis& axis, float raw, float deltaTime) {
    axis.raw = raw;
    if (raw != 0.0f) {
        // Snap: turning to the other direction starts from rest, not from the old side.
        if (axis.value * raw < 0.0f) {
            axis.value = 0.0f;
        }
        axis.value = MoveTowards(axis.value, raw, kAxisSensitivity * deltaTime);
    } else {
        axis.value = MoveTowards(axis.value, 0.0f, kAxisGravity * deltaTime);
    }
    if (std::fabs(axis.value) < kAxisDeadZone) {
        axis.value = 0.0f;
    }
}

// Does no range check; it is called here with fixed key codes.
bool InputState::HeldNow(KeyCode key) const {
    return frameHeld_[Index(key)];
}

// Only a change of state marks a press or release, so the repeated "down" events sent while a key
// is held do not count as new presses.
void InputState::SetKey(KeyCode key, bool down) {
    if (!ValidKey(key)) {
        return;
    }
    std::size_t i = Index(key);
    if (down && !keyHeld_[i]) {
        keyPressed_[i] = true;
    } else if (!down && keyHeld_[i]) {
        keyReleased_[i] = true;
    }
    keyHeld_[i] = down;
}

void InputState::SetMouseButton(int button, bool down) {
    if (button >= 0 && button < kMouseButtons) {
        SetKey(MouseKey(button), down);
    }
}

void InputState::SetMousePosition(Vector2 position) {
    // A NaN or infinite position would spoil this frame's movement and the next, so the event is
    // dropped.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        return;
    }
    mousePosition_ = position;
    // The first known position is not a movement.
    if (!mousePositionKnown_) {
        lastFrameMousePosition_ = position;
        mousePositionKnown_ = true;
    }
}

// Adds up, since several wheel events can arrive between two frames.
void InputState::AddMouseScroll(Vector2 delta) {
    if (std::isfinite(delta.x) && std::isfinite(delta.y)) {
        pendingScroll_.x += delta.x;
        pendingScroll_.y += delta.y;
    }
}

void InputState::AddInputText(std::string_view text) {
    // The min keeps the unsigned subtraction from wrapping round. Text beyond the limit is dropped
    // until BeginFrame empties the buffer.
    std::size_t room = kMaxInputTextBytes - std::min(kMaxInputTextBytes, pendingText_.size());
    pendingText_.append(text.substr(0, room));
}

// Skips fingers that have already lifted, so an id used again before the next frame starts a new
// finger while the old one still gets to show its end.
InputState::Finger* InputState::FindFinger(int fingerId) {
    for (Finger& f : fingers_) {
        if (f.fingerId == fingerId && !f.endPending && !f.shownEnded) {
            return &f;
        }
    }
    return nullptr;
}

void InputState::TouchBegan(int fingerId, Vector2 position) {
    // A second start for a finger that is still down counts as a move and does not restart it.
    if (Finger* f = FindFinger(fingerId)) {
        f->position = position;
        return;
    }
    Finger f;
    f.fingerId = fingerId;
    f.position = position;
    f.lastFramePosition = position;
    f.beganPending = true;
    fingers_.push_back(f);
}

void InputState::TouchMoved(int fingerId, Vector2 position) {
    if (Finger* f = FindFinger(fingerId)) {
        f->position = position;
    }
}

// The finger is just marked here; removing it at once would keep the game from seeing the Ended
// phase.
void InputState::TouchEnded(int fingerId, Vector2 position) {
    if (Finger* f = FindFinger(fingerId)) {
        f->position = position;
        f->endPending = true;
    }
}

void InputState::TouchCanceled(int fingerId) {
    if (Finger* f = FindFinger(fingerId)) {
        f->endPending = true;
        f->canceled = true;
    }
}

// Goes through SetKey so that held keys, mouse buttons included, show as released in the next
// frame. Fingers end as canceled, so the game can tell this from a real lift.
void InputState::ReleaseAll() {
    // Starts at 1 because index 0 is the "None" key, which SetKey ignores.
    for (std::size_t i = 1; i < kKeys; ++i) {
        SetKey(static_cast<KeyCode>(i), false);
    }
    for (Finger& f : fingers_) {
        if (!f.endPending && !f.shownEnded) {
            f.endPending = true;
            f.canceled = true;
        }
    }
}

void InputState::SetScreen(int width, int height, float dpi) {
    // At least 1 in each direction, so code that divides by the size does not divide by zero. An
    // unusable dpi becomes 0.
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
    screenDpi_ = std::isfinite(dpi) && dpi > 0.0f ? dpi : 0.0f;
}

bool InputState::GetKey(KeyCode key) const {
    return ValidKey(key) && frameHeld_[Index(key)];
}

bool InputState::GetKeyDown(KeyCode key) const {
    return ValidKey(key) && frameDown_[Index(key)];
}

bool InputState::GetKeyUp(KeyCode key) const {
    return ValidKey(key) && frameUp_[Index(key)];
}

bool InputState::anyKey() const {
    // Skips index 0, "None". Mouse buttons share the array, so they count as keys here.
    return std::any_of(frameHeld_.begin() + 1, frameHeld_.end(), [](bool b) { return b; });
}

bool InputState::anyKeyDown() const {
    return std::any_of(frameDown_.begin() + 1, frameDown_.end(), [](bool b) { return b; });
}

bool InputState::GetMouseButton(int button) const {
    // The range test must come before MouseKey: button -1 would land on the code before Mouse0,
    // which is F12.
    return button >= 0 && button < kMouseButtons && GetKey(MouseKey(button));
}

bool InputState::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && GetKeyDown(MouseKey(button));
}

bool InputState::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && GetKeyUp(MouseKey(button));
}

Touch InputState::GetTouch(int index) const {
    // A bad index gives a default Touch instead of reading outside the list.
    if (index < 0 || index >= touchCount()) {
        return {};
    }
    return touches_[static_cast<std::size_t>(index)];
}

// Only the two key axes have a smoothed value; the mouse axes and unknown names are answered by
// GetAxisRaw.
float InputState::GetAxis(std::string_view axisName) const {
    switch (AxisFromName(axisName)) {
        case AxisId::Horizontal:
            return horizontal_.value;
        case AxisId::Vertical:
            return vertical_.value;
        default:
            return GetAxisRaw(axisName);
    }
}

// Key axes give -1, 0 or 1 without smoothing, and an unknown name gives 0, the same as an axis at
// rest; IsKnownAxis tells them apart.
float InputState::GetAxisRaw(std::string_view axisName) const {
    switch (AxisFromName(axisName)) {
        case AxisId::Horizontal:
            return horizontal_.raw;
        case AxisId::Vertical:
            return vertical_.raw;
        case AxisId::MouseX:
            return mouseDelta_.x * mouseSensitivity_;
        case AxisId::MouseY:
            return mouseDelta_.y * mouseSensitivity_;
        case AxisId::MouseScroll:
            // Uses the vertical wheel movement alone, scaled down: a delta of 1 is reported as
            // 0.1.
            return scrollDelta_.y * 0.1f;
        case AxisId::None:
            break;
    }
    return 0.0f;
}

bool InputState::IsKnownAxis(std::string_view axisName) {
    return AxisFromName(axisName) != AxisId::None;
}

}  // namespace sk
