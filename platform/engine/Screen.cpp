/*
 * Answers questions about the display by passing each call on, keeping no state here. Size and dpi
 * come from the current world's input state, the keep-awake flag from its device, and modes, full
 * screen and refresh rate from the current DisplaySettings.
 */
#include "platform/engine/Screen.h"

#include "platform/device/DeviceInfo.h"
#include "platform/device/InputState.h"
#include "platform/engine/GameObject.h"

namespace sk {

namespace {
// Looked up afresh on each call, so the answer follows whichever world is current.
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

const std::vector<Resolution>& Screen::resolutions() {
    return DisplaySettings::Current().resolutions();
}
Resolution Screen::currentResolution() {
    // Combines two sources: the input state's size and the display settings' refresh rate.
    return {width(), height(), DisplaySettings::Current().refreshRate()};
}
bool Screen::fullScreen() {
    return DisplaySettings::Current().fullScreen();
}
void Screen::SetFullScreen(bool on) {
    DisplaySettings::Current().SetFullScreen(on);
}
void Screen::SetResolution(int width, int height, bool fullScreen, int refreshRate) {
    DisplaySettings::Current().SetResolution(width, height, fullScreen, refreshRate);
}

}  // namespace sk
