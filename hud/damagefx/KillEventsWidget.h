#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"

namespace sk {

// The kill, assist and revenge banners: each shows, plays its clip once and
// hides kBannerTime later. The match controller's kill and assist events for
// our player show the first two.
class KillEventsWidget : public MonoBehaviour {
public:
    static constexpr float kBannerTime = 1.3f;

    Handle<GameObject> kill;
    Handle<GameObject> killAssist;
    Handle<GameObject> revenge;
    AudioClip killSoundFX;
    AudioClip killAssistSoundFX;
    AudioClip revengeSoundFX;
    Handle<AudioSource> audioSource;

    void Start() override;
    void OnDestroy() override;

    void ShowKill();
    void ShowKillAssist();
    void ShowRevenge();

private:
    void Show(const Handle<GameObject>& banner, const AudioClip& clip);
};

}  // namespace sk
