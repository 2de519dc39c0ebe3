#pragma once

#include <cstdint>

namespace sk {

class World;

// The interactive props of a sandbox map, in a row along its west side away
// from the spawn ring and the cover: a door, a lamp, a television, a lift, a
// wall that repaints for the whole room, a security camera, a bomb, a
// spinning and a bobbing ornament, and the running day and night over the
// map's own sky and sun.
class SandboxMapProps {
public:
    static constexpr const char* kRoot = "WorldProps";
    // The repainting wall is a scene view, its remote calls shared by the room.
    static constexpr std::int32_t kTextureWallViewId = 60;
    // Where the row stands: x of the row, z of each prop.
    static constexpr float kRowX = -19.0f;
    static constexpr float kDoorZ = -15.0f;
    static constexpr float kLampZ = -10.0f;
    static constexpr float kTvZ = -5.0f;
    static constexpr float kLiftZ = 0.0f;
    static constexpr float kWallZ = 5.0f;
    static constexpr float kCameraZ = 10.0f;
    static constexpr float kBombZ = 15.0f;

    // Adds the props to the map scene being built (a scene part).
    static void AddObjects(World& world);
};

}  // namespace sk
