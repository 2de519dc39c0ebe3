#pragma once

namespace sk {

class DeviceInfo;

// Whether the game runs on a device weak enough to drop shadows and extras.
class DeviceTier {
public:
    static constexpr int kWeakMemoryMb = 1800;

    // Android with less than 1800 MB of memory; never on other platforms.
    static bool IsWeakDevice();
    static bool IsWeakDevice(const DeviceInfo& device);
};

}  // namespace sk
