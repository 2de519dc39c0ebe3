#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sk {

class AudioSource;
class World;

// Plays a world's audio sources through the sound device (SDL audio): the
// main clip of every playing source, looped or not and at its pitch, and each
// one-shot as it is recorded, at the volume the source's listener hears
// (volume, mute, the listener's volume and pause, distance). Clips are wave
// files `<sounds>/NAME.wav` decoded by SDL; a clip without a file is silent.
class AudioOutput {
public:
    static constexpr int kRate = 44100;

    // Nullptr with `why` when there is no sound device.
    static std::unique_ptr<AudioOutput> Open(World& world, std::filesystem::path soundFolder,
                                             std::string& why);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Once a frame, after the world's step: what plays now.
    void Update();
    // Mixes the next `frames` stereo frames (the device's callback does it;
    // tests may call it with the device paused).
    void Mix(float* out, int frames);
    int voices() const;
    // Stops the device's own mixing, so only Mix calls advance playback.
    void PauseDevice();

private:
    struct Clip {
        std::vector<float> samples;  // stereo, interleaved
        std::size_t frames() const { return samples.size() / 2; }
    };
    struct Voice {
        std::shared_ptr<const Clip> clip;
        double position = 0;  // in frames
        float pitch = 1;
        float volume = 1;
        bool loop = false;
        bool done = false;
    };
    struct Key {
        const AudioSource* source = nullptr;
        int serial = 0;  // 0: the main clip; n: the n-th one-shot
        auto operator<=>(const Key&) const = default;
    };
    AudioOutput(World& world, std::filesystem::path soundFolder);
    std::shared_ptr<const Clip> Load(const std::string& name);

    World& world_;
    std::filesystem::path soundFolder_;
    std::uint32_t device_ = 0;
    std::map<std::string, std::shared_ptr<const Clip>> clips_;
    struct Seen {
        float time = 0;
        std::size_t oneShots = 0;
        double lastOneShotTime = -1;
        int serial = 0;
    };
    std::map<const AudioSource*, Seen> seen_;
    mutable std::mutex mutex_;  // guards voices_ against the device's thread
    std::map<Key, Voice> voices_;
};

}  // namespace sk
