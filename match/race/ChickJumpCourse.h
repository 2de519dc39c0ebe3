#pragma once

#include "platform/base/Vector3.h"

namespace sk {

class World;

// The parkour course of the chick-jump maps: a start pad, a rising row of
// jumping platforms along the west side of the arena and a finish on the
// last one, with the race controller and the chicken spawner.
class ChickJumpCourse {
public:
    static constexpr const char* kCourseObject = "ChickJumpCourse";
    static constexpr int kPlatforms = 8;
    // Where the start and finish volumes stand (their centres).
    static constexpr Vector3 kStart{-18.0f, 1.0f, -19.0f};
    static Vector3 FinishCenter();

    static void AddObjects(World& world);
};

}  // namespace sk
