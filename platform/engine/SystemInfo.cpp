/*
 * Passes each query to the current world's device, looked up anew on every call, so the answers
 * can differ between worlds and nothing is cached here.
 */
#include "platform/engine/SystemInfo.h"

#include "platform/device/DeviceInfo.h"
#include "platform/engine/GameObject.h"

namespace sk {

namespace {
DeviceInfo& Device() {
    return detail::CurrentWorldOrDie().device();
}
}  // namespace

const std::string& SystemInfo::deviceUniqueIdentifier() {
    return Device().deviceUniqueIdentifier();
}
int SystemInfo::systemMemorySize() {
    return Device().systemMemorySize();
}
const std::string& SystemInfo::deviceModel() {
    return Device().deviceModel();
}
const std::string& SystemInfo::operatingSystem() {
    return Device().operatingSystem();
}

}  // namespace sk
