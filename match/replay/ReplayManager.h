#pragma once

#include <string>
#include <vector>

#include "hud/pause/ReplayControls.h"
#include "match/replay/ReplayTrack.h"
#include "match/replay/ReplayTrackable.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"
#include "platform/media/Camera.h"

namespace sk {

class CharacterMotor;
class ReplayDummyController;

// Records a stretch of the running match on this device and plays it back
// in place, while the live match goes on: every character 20 times a second
// into its own track, every registered world object into its own frames.
// Playback places a dummy for each recorded character and a ghost of each
// object and moves them through the frames in real time; our dummy's eyes
// may be looked through. Nothing is sent or stored. A recording stops by
// itself after kMaxRecordSeconds, so a forgotten one does not grow for a
// whole match. The pause window's replay buttons drive it (it registers
// itself as the world's recorder).
class ReplayManager : public MonoBehaviour, public IReplayControls {
public:
    static constexpr float kMaxRecordSeconds = 600.0f;
    static constexpr const char* kLimitLine =
        "Replay: the recording stopped at its limit of 10 minutes";

    static WorldStatic<Handle<ReplayManager>> instance;
    static ReplayManager* Get() { return (*instance).Get(); }

    float recordFrequency = 0.05f;
    std::string replayDummyTemplate;
    bool isRecording = false;
    bool isPlaying = false;
    bool isWatchingDummyCamera = false;
    float sinceLastFrame = 0.0f;
    float playbackTime = 0.0f;
    std::vector<ReplayTrack> tracks;
    std::vector<Handle<ReplayTrackable>> trackables;
    float recordedTime = 0.0f;
    Handle<Camera> mainCamera;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool IsRecording() const override { return isRecording; }
    bool IsPlaying() const override { return isPlaying; }
    void StartRecording() override;
    void StopRecording() override;
    void StartPlayback() override;
    void StopPlayback() override;
    void ToggleDummyCamera() override;
    void RestoreMainCamera();
    void RegisterTrackable(ReplayTrackable& trackable);
    void UnregisterTrackable(ReplayTrackable& trackable);

    void RecordStep(float dt);
    void PlayStep(float dt);

private:
    void Capture(CharacterMotor& character);
    ReplayTrack* OurTrack();
    void CarryRecordedWeapons(ReplayDummyController& dummy, const ReplayTrack& track);
    // The trackables the running playback works on, fixed at its start.
    std::vector<Handle<ReplayTrackable>> playing_;
};

}  // namespace sk
