/*
 * Turns the state of a world's audio sources into voices and mixes those into stereo float samples
 * for the SDL device. Update gathers the voices wanted this frame and merges them into voices_,
 * while the device's callback calls Mix on SDL's own thread; mutex_ guards what the two share. Mix
 * advances each voice's position by itself, and the source's clock is used only to start a voice
 * or to move it after a jump. Decoded clips are cached by name and shared between voices.
 */
#include "platform/window/AudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/MediaSystem.h"

namespace sk {

namespace {

// Runs on SDL's audio thread. A stereo float frame takes 8 bytes, so a buffer of 8192 bytes is
// 1024 frames.
void Callback(void* self, Uint8* stream, int bytes) {
    static_cast<AudioOutput*>(self)->Mix(reinterpret_cast<float*>(stream),
                                         bytes / static_cast<int>(2 * sizeof(float)));
}

// Keeps a clip name to a single file name inside the sound folder: "door_open.2" passes, while an
// empty name, "a/b" or a name with ".." does not.
bool SafeName(const std::string& name) {
    return !name.empty() && name.size() < 128 && name.find("..") == std::string::npos &&
           std::all_of(name.begin(), name.end(), [](char c) {
               // The cast matters because isalnum is undefined for negative values, which a plain
               // char may hold.
               return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' ||
                      c == '.';
           });
}

}  // namespace

AudioOutput::AudioOutput(World& world, std::filesystem::path soundFolder)
    : world_(world), soundFolder_(std::move(soundFolder)) {}

std::unique_ptr<AudioOutput> AudioOutput::Open(World& world, std::filesystem::path soundFolder,
                                               std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = std::string("no sound (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::unique_ptr<AudioOutput> out(new AudioOutput(world, std::move(soundFolder)));
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Callback;
    // SDL keeps this raw pointer for its callback, so the object must stay at its address until
    // the device is closed.
    want.userdata = out.get();
    SDL_AudioSpec have{};
    // The last argument, 0, allows no changes to the format, so SDL converts where the hardware
    // differs and Mix can count on stereo floats at kRate.
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (out->device_ == 0) {
        why = std::string("no sound device (") + SDL_GetError() + ")";
        // The destructor skips its cleanup while device_ is 0, so the subsystem is released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; the callback starts from here on.
    SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

AudioOutput::~AudioOutput() {
    if (device_ != 0) {
        // Closing the device ends the callbacks before the voices and the mutex they use are
        // destroyed.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioOutput::PauseDevice() {
    SDL_PauseAudioDevice(device_, 1);
}

int AudioOutput::voices() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

// A failed load is cached as a null clip as well, so each missing name is looked up on disk and
// warned about only once.
std::shared_ptr<const AudioOutput::Clip> AudioOutput::Load(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end())
        return it->second;
    std::shared_ptr<Clip> clip;
    const std::filesystem::path path = soundFolder_ / (name + ".wav");
    SDL_AudioSpec clipFormat{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SafeName(name) &&
        SDL_LoadWAV(path.string().c_str(), &clipFormat, &data, &length) != nullptr) {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, clipFormat.format, clipFormat.channels, clipFormat.freq,
                              AUDIO_F32SYS, 2, kRate) >= 0) {
            // SDL converts in place, so the buffer needs room for the largest stage: 16-bit mono
            // turned into float stereo takes four times the bytes.
            std::vector<Uint8> buffer(static_cast<std::size_t>(length) *
                                      static_cast<std::size_t>(cvt.len_mult));
            std::copy_n(data, length, buffer.begin());
            cvt.buf = buffer.data();
            cvt.len = static_cast<int>(length);
            if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
                clip = std::make_shared<Clip>();
                // Without a conversion len_cvt holds no result, so the length of the loaded data
                // counts.
                const std::size_t bytes =
                    cvt.needed != 0 ? static_cast<std::size_t>(cvt.len_cvt) : length;
                clip->samples.resize(bytes / sizeof(float));
                std::memcpy(clip->samples.data(), buffer.data(),
                            clip->samples.size() * sizeof(float));
            }
        }
        SDL_FreeWAV(data);
    }
    if (!clip)
        world_.log().Warning("audio: no sound file for the clip \"" + name.substr(0, 100) + "\"");
    clips_.emplace(name, clip);
    return clip;
}

void AudioOutput::Update() {
    World::Scope scope(world_);
    MediaSystem& media = MediaSystem::Of(world_);
    Vector3 ear(0, 0, 0);
    // The ear is the first listener found, else the main camera, else the origin.
    if (auto listeners = world_.FindComponents<AudioListener>(); !listeners.empty())
        ear = listeners.front()->transform().position();
    else if (Camera* camera = Camera::main())
        ear = camera->transform().position();

    std::map<Key, Voice> wanted;
    std::map<const AudioSource*, Seen> seen;
    for (AudioSource* source : world_.FindComponents<AudioSource>()) {
        if (!source->isActiveAndEnabled())
            continue;
        // A source met for the first time gets a default record, whose last one-shot time of -1
        // lets a one-shot at time 0 through.
        Seen& was = seen_[source];
        Seen now = was;
        const bool paused = media.listenerPaused() && !source->ignoreListenerPause();
        const float volume = paused ? 0.0f : source->AudibleVolume(ear);
        // The main clip, from where the source says it is.
        if (source->isPlaying() && !source->isPaused() && source->clip() && source->time() >= 0) {
            Voice v;
            v.clip = Load(source->clip().name);
            // Only the size of the pitch is used, so a negative pitch plays forwards.
            v.pitch = std::fabs(source->pitch());
            v.volume = volume;
            v.loop = source->loop();
            v.position = source->time() * kRate;
            if (v.clip)
                wanted[{source, 0}] = v;
        }
        now.time = source->time();
        // One-shots recorded since the last frame.
        const auto& log = source->playLog();
        for (const AudioPlayRecord& r : log) {
            // The test is against last frame's record, not the one being updated, so two one-shots
            // recorded at the same moment both start.
            if (!r.oneShot || r.time <= was.lastOneShotTime)
                continue;
            Voice v;
            v.clip = Load(r.clip);
            v.pitch = std::fabs(r.pitch);
            // Dividing by the source's own volume leaves only the other factors, such as distance.
            // With 0.4 audible from a source at 0.8, a one-shot at 0.5 plays at 0.25. The floor
            // avoids dividing by zero.
            v.volume = paused ? 0.0f : r.volume * (volume / std::max(source->volume(), 1e-4f));
            // Serials start at 1 and go on across frames, so a new one-shot does not take the key
            // of one still sounding.
            if (v.clip)
                wanted[{source, ++now.serial}] = v;
            now.lastOneShotTime = r.time;
        }
        seen[source] = now;
    }
    seen_ = std::move(seen);

    // Taken only now, because Load may read files above and the audio thread would have to wait
    // for it.
    std::lock_guard lock(mutex_);
    for (auto it = voices_.begin(); it != voices_.end();) {
        const Key& key = it->first;
        auto w = wanted.find(key);
        // A one-shot is wanted only in the frame that finds it, and afterwards lives on until Mix
        // marks it done or its source stops. The lookup in seen_ must come before the call on the
        // source: it shows that the pointer belongs to a source found this frame.
        const bool stillOneShot = key.serial > 0 && !it->second.done &&
                                  seen_.contains(key.source) && key.source->isPlaying();
        if (w == wanted.end() && !stillOneShot) {
            it = voices_.erase(it);
            continue;
        }
        if (w != wanted.end()) {
            // Keep our own position unless the source jumped (a restart).
            const double drift = std::fabs(w->second.position - it->second.position);
            it->second.volume = w->second.volume;
            it->second.pitch = w->second.pitch;
            it->second.loop = w->second.loop;
            // A quarter second is 11025 frames. Smaller differences are normal, as the device and
            // the world advance in steps of their own, and following them would be heard as skips.
            if (key.serial == 0 && drift > kRate * 0.25) {
                it->second.position = w->second.position;
                it->second.done = false;
            }
            // Whatever remains in wanted after this loop is a new voice.
            wanted.erase(w);
        }
        ++it;
    }
    for (auto& [key, voice] : wanted)
        voices_.emplace(key, std::move(voice));
}

void AudioOutput::Mix(float* out, int frames) {
    // Voices are added on top of each other, so the buffer has to start silent.
    std::fill(out, out + static_cast<std::size_t>(frames) * 2, 0.0f);
    std::lock_guard lock(mutex_);
    for (auto& [key, v] : voices_) {
        if (v.done || !v.clip || v.clip->frames() == 0)
            continue;
        const std::size_t length = v.clip->frames();
        for (int i = 0; i < frames; ++i) {
            auto at = static_cast<std::size_t>(v.position);
            if (at >= length) {
                if (!v.loop) {
                    v.done = true;
                    break;
                }
                // The remainder keeps the fraction: at length 1000, position 1000.5 becomes 0.5,
                // so a loop stays in step at pitches other than 1.
                v.position = std::fmod(v.position, static_cast<double>(length));
                at = static_cast<std::size_t>(v.position);
            }
            out[i * 2] += v.clip->samples[at * 2] * v.volume;
            out[i * 2 + 1] += v.clip->samples[at * 2 + 1] * v.volume;
            // The position counts source frames, so pitch 2 skips every other frame and pitch 0.5
            // plays each one twice.
            v.position += v.pitch;
        }
    }
    // Several voices can add up past full scale: two at 0.8 give 1.6, which is cut to 1.
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace sk
