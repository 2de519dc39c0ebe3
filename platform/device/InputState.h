#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Vector2.h"

namespace sk {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    // Movement since the previous frame.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Space,
    Escape,
    Return,
    Tab,
    Backspace,
    Delete,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    // The mouse buttons read as keys too.
    Mouse0,
    Mouse1,
    Mouse2,
    Count_
};

const char* KeyCodeName(KeyCode key);

// Input of one device for the current frame. The window or a test feeds events between frames
// (setters below); BeginFrame, called once at the start of each frame, turns them into this
// frame's edges, touch phases, deltas and smoothed axes.
class InputState {
public:
    static constexpr int kMouseButtons = 3;
    // Key axes: units per second toward the pressed direction and back to rest.
    static constexpr float kAxisSensitivity = 3.0f;
    static constexpr float kAxisGravity = 3.0f;
    static constexpr float kAxisDeadZone = 0.001f;
    static constexpr std::size_t kMaxInputTextBytes = 4096;

    InputState();

    // --- feeding (window or test) ---
    void BeginFrame(float deltaTime);
    void SetKey(KeyCode key, bool down);
    void SetMouseButton(int button, bool down);
    void SetMousePosition(Vector2 position);
    void AddMouseScroll(Vector2 delta);
    // Text typed since the last frame (UTF-8).
    void AddInputText(std::string_view text);
    // Touch events; a finger that begins while already down is moved instead.
    void TouchBegan(int fingerId, Vector2 position);
    void TouchMoved(int fingerId, Vector2 position);
    void TouchEnded(int fingerId, Vector2 position);
    void TouchCanceled(int fingerId);
    // Lifts every key, button and finger (focus lost, pause).
    void ReleaseAll();
    void SetScreen(int width, int height, float dpi);
    void SetTouchSupported(bool supported) { touchSupported_ = supported; }
    void SetMousePresent(bool present) { mousePresent_ = present; }

    // --- reading (game code, through the engine's facade) ---
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const;
    bool anyKeyDown() const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 mousePosition() const { return mousePosition_; }
    Vector2 mouseDelta() const { return mouseDelta_; }
    Vector2 mouseScrollDelta() const { return scrollDelta_; }
    const std::string& inputString() const { return inputString_; }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    // The touch at `index` this frame; a default touch when out of range.
    Touch GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }
    bool touchSupported() const { return touchSupported_; }
    bool mousePresent() const { return mousePresent_; }

    // "Horizontal", "Vertical" (smoothed keys: A/D, W/S and the arrows), "Mouse X", "Mouse Y"
    // (mouse delta x sensitivity, 0.1 by default), "Mouse ScrollWheel" (scroll x 0.1).
    // Unknown names read 0.
    float GetAxis(std::string_view axisName) const;
    // -1, 0 or 1 for the key axes, unsmoothed; the same as GetAxis for the mouse axes.
    float GetAxisRaw(std::string_view axisName) const;
    static bool IsKnownAxis(std::string_view axisName);
    void SetMouseSensitivity(float sensitivity) { mouseSensitivity_ = sensitivity; }

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    float screenDpi() const { return screenDpi_; }

private:
    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count_);

    struct KeyAxis {
        float value = 0.0f;
        float raw = 0.0f;
    };
    struct Finger {
        int fingerId = 0;
        Vector2 position;
        Vector2 lastFramePosition;
        bool beganPending = false;
        bool endPending = false;
        bool canceled = false;
        bool shownEnded = false;
    };

    void StepKeyAxis(KeyAxis& axis, float raw, float deltaTime);
    Finger* FindFinger(int fingerId);
    bool HeldNow(KeyCode key) const;

    std::array<bool, kKeys> keyHeld_{};      // live state fed by the window
    std::array<bool, kKeys> keyPressed_{};   // went down since the last frame
    std::array<bool, kKeys> keyReleased_{};  // went up since the last frame
    std::array<bool, kKeys> frameHeld_{};
    std::array<bool, kKeys> frameDown_{};
    std::array<bool, kKeys> frameUp_{};

    Vector2 mousePosition_;
    Vector2 lastFrameMousePosition_;
    bool mousePositionKnown_ = false;
    Vector2 mouseDelta_;
    Vector2 pendingScroll_;
    Vector2 scrollDelta_;
    float mouseSensitivity_ = 0.1f;
    std::string pendingText_;
    std::string inputString_;

    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;

    KeyAxis horizontal_;
    KeyAxis vertical_;

    int screenWidth_ = 1920;
    int screenHeight_ = 1080;
    float screenDpi_ = 96.0f;
    bool touchSupported_ = false;
    bool mousePresent_ = true;
};

}  // namespace sk
