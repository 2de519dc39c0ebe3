#include "platform/engine/Screen.h"

#include "platform/device/DeviceInfo.h"
#include "platform/device/InputState.h"
#include "platform/engine/GameObject.h"

namespace sk {

namespace {
InputState& State() {
    return detail::CurrentWorldOrDie().input();
}
}  // namespace

int Screen::width() {
    return State().screenWidth();
}
int Screen::height() {
    return State().screenHeight();
}
float Screen::dpi() {
    return State().screenDpi();
}
bool Screen::keepScreenAwake() {
    return detail::CurrentWorldOrDie().device().keepScreenAwake();
}
void Screen::SetKeepScreenAwake(bool awake) {
    detail::CurrentWorldOrDie().device().SetKeepScreenAwake(awake);
}

}  // namespace sk
