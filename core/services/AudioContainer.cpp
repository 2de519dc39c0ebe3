/*
 * Looks up vehicle sounds by family and sound id. The container registers itself as the single
 * persistent instance on waking; a lookup then picks the family's pack and returns one of its
 * clips. Hit sounds are the exception: they come from one list shared by all families.
 */
#include "core/services/AudioContainer.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SingleInstance.h"

namespace sk {

WorldStatic<Handle<AudioContainer>> AudioContainer::instance;

void AudioContainer::Awake() {
    ClaimSingleInstance(instance, *this, InstanceLifetime::Persistent);
}

AudioClip AudioContainer::GetClip(CarSoundFamily family, SoundID id, int hitIndex) const {
    // Stays null when the family value matches no case, which gives an empty clip below.
    const std::optional<SoundsPack>* pack = nullptr;
    switch (family) {
        case CarSoundFamily::Classic:
            pack = &ClassicSoundsPack;
            break;
        case CarSoundFamily::Muscle:
            pack = &MuscleSoundsPack;
            break;
        case CarSoundFamily::SportsCar:
            pack = &SportsCarSoundsPack;
            break;
        case CarSoundFamily::Truck:
            pack = &TruckSoundsPack;
            break;
    }
    // This comes before the choice of sound, so a family without a pack gets no hit sounds either,
    // even though those are not stored in the pack.
    if (pack == nullptr || !pack->has_value())
        return {};
    const SoundsPack& p = **pack;
    switch (id) {
        case SoundID::EngineStart:
            return p.engineStart;
        case SoundID::EngineIdle:
            return p.endineIdle;
        case SoundID::Acceleration:
            return p.acceleration;
        case SoundID::StableMaxSpeed:
            return p.stableMaxSpeedSound;
        case SoundID::Deceleration:
            return p.deceleration;
        case SoundID::Drift:
            return p.drift;
        case SoundID::Brake:
            return p.brake;
        case SoundID::Explosion:
            return p.explosion;
        case SoundID::Hit:
            // Checked while still signed: -1 cast to size_t would become a huge index. With three
            // hit clips, 0 to 2 pass and 3 gives an empty clip.
            if (hitIndex < 0 || hitIndex >= static_cast<int>(HitSounds.size()))
                return {};
            return HitSounds[static_cast<std::size_t>(hitIndex)];
    }
    return {};
}

}  // namespace sk
