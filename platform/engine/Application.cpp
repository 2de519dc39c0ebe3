/*
 * Static access to the running app's facts and controls, keeping no state of its own. Each call
 * looks up the current world afresh and forwards to it or its device, so the result follows
 * whichever world is current, and one must exist.
 */
#include "platform/engine/Application.h"

#include "platform/engine/GameObject.h"

namespace sk {

namespace {
World& TheWorld() {
    return detail::CurrentWorldOrDie();
}
}  // namespace

PlatformKind Application::platform() {
    return TheWorld().device().platform();
}
bool Application::isMobilePlatform() {
    return TheWorld().device().isMobilePlatform();
}
const std::string& Application::version() {
    return TheWorld().device().appVersion();
}
// Returned by value, since string() builds a temporary.
std::string Application::persistentDataPath() {
    return TheWorld().dataFolder().string();
}
SystemLanguage Application::systemLanguage() {
    return TheWorld().device().systemLanguage();
}
bool Application::OpenURL(std::string_view url) {
    return TheWorld().device().OpenURL(url);
}
void Application::Quit() {
    TheWorld().SendApplicationQuit();
}
bool Application::isQuitting() {
    return TheWorld().quitting();
}
int Application::targetFrameRate() {
    return TheWorld().targetFrameRate();
}
void Application::SetTargetFrameRate(int fps) {
    TheWorld().SetTargetFrameRate(fps);
}

}  // namespace sk
