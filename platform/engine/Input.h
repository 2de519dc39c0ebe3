#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/device/InputState.h"

namespace sk {

// The current world's input state (fed by the window or a test).
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();
    static const std::string& inputString();
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported();
    static bool mousePresent();
    // "Horizontal", "Vertical", "Mouse X", "Mouse Y".
    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName);
};

}  // namespace sk
