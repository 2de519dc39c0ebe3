#pragma once

namespace sk {

class World;

// The zombie modes' objects of every map scene: the zombie waves' manager
// with its build controls, end panel, building place and helicopter point,
// and the grinder. Each switches itself off outside its own mode.
class ZombieScene {
public:
    static constexpr const char* kWavesObject = "ZombieKillManager";
    static constexpr const char* kGrinderObject = "ZombieGrinder";

    static void AddObjects(World& world);
};

}  // namespace sk
