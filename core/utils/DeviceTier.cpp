/*
 * Tests the platform first, then memory against a strict limit: Android with 1799 MB is weak, with
 * exactly 1800 MB it is not.
 */
#include "core/utils/DeviceTier.h"

#include "platform/device/DeviceInfo.h"
#include "platform/engine/Application.h"
#include "platform/engine/SystemInfo.h"

namespace sk {

bool DeviceTier::IsWeakDevice() {
    return Application::platform() == PlatformKind::Android &&
           SystemInfo::systemMemorySize() < kWeakMemoryMb;
}

bool DeviceTier::IsWeakDevice(const DeviceInfo& device) {
    return device.platform() == PlatformKind::Android && device.systemMemorySize() < kWeakMemoryMb;
}

}  // namespace sk
