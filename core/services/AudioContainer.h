#pragma once

#include <optional>
#include <vector>

#include "core/services/SoundsPack.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"
#include "platform/media/AudioClip.h"

namespace sk {

enum class CarSoundFamily { Classic = 0, Muscle = 1, SportsCar = 2, Truck = 3 };

enum class SoundID {
    EngineStart = 0,
    EngineIdle = 1,
    Acceleration = 2,
    StableMaxSpeed = 3,
    Deceleration = 4,
    Drift = 5,
    Brake = 6,
    Explosion = 7,
    Hit = 8,
};

// The vehicle sounds by family, kept for the whole run. The first instance
// stays; a later one removes its own object.
class AudioContainer : public MonoBehaviour {
public:
    static WorldStatic<Handle<AudioContainer>> instance;

    std::optional<SoundsPack> ClassicSoundsPack;
    std::optional<SoundsPack> MuscleSoundsPack;
    std::optional<SoundsPack> SportsCarSoundsPack;
    std::optional<SoundsPack> TruckSoundsPack;
    std::vector<AudioClip> HitSounds;

    void Awake() override;

    // The clip, or an empty one (no pack, no clip, unknown id, hit index out of range).
    AudioClip GetClip(CarSoundFamily family, SoundID id, int hitIndex = 0) const;
};

}  // namespace sk
