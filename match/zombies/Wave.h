#pragma once

#include <vector>

namespace sk {

// One row of a zombie wave table: how long it lasts, the relative weight of
// each zombie template (by template index) and the seconds between spawns.
struct Wave {
    float duration = 40.0f;
    std::vector<float> spawnChances;
    float spawnPeriod = 5.0f;
};

}  // namespace sk
