/*
 * Samples the live characters and the registered objects at an interval while recording, then
 * replays the samples by moving dummies and ghosts. Update drives one of two steps: RecordStep
 * fills the tracks through Capture and the trackables through CaptureFrame, and PlayStep reads
 * both back. Recording and playback exclude each other, since each start refuses while the other
 * runs. They share recordedTime, which is the clock of a recording and afterwards the length of
 * its playback. Stopping keeps the tracks, so the characters can be played again until the next
 * recording clears them.
 */
#include "match/replay/ReplayManager.h"

#include <algorithm>
#include <cmath>

#include "character/animation/CharacterAnimation.h"
#include "character/motor/CharacterMotor.h"
#include "character/weapons/BaseWeaponScript.h"
#include "character/weapons/PlayerWeaponManager.h"
#include "content/weapons/WeaponTemplates.h"
#include "core/session/StorageController.h"
#include "match/chat/ChatController.h"
#include "match/controller/GameController.h"
#include "match/replay/ReplayDummyController.h"
#include "match/replay/ReplayFrames.h"
#include "match/replay/ReplayTrackable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldClock.h"
#include "platform/roomclient/NetworkView.h"
#include "sandbox/building/PlayerInventaryManager.h"
#include "sandbox/inventory/InventoryObject.h"

namespace sk {

WorldStatic<Handle<ReplayManager>> ReplayManager::instance;

void ReplayManager::Awake() {
    *instance = this;
    ReplayControls::Register(*this);
}

void ReplayManager::OnDestroy() {
    // The slot is cleared only while it still holds this manager, so one that took it over in a
    // later Awake stays reachable.
    if ((*instance).Get() == this)
        *instance = nullptr;
    ReplayControls::Unregister(*this);
}

void ReplayManager::Update() {
    const float dt = world().clock().deltaTime();
    if (isRecording)
        RecordStep(dt);
    else if (isPlaying)
        PlayStep(dt);
}

// ------------------------------------------------------------------ recording

void ReplayManager::StartRecording() {
    // Clearing the tracks during playback would drop the handles by which StopPlayback finds the
    // dummies. A call while already recording is let through and starts again from zero.
    if (isPlaying)
        return;
    isRecording = true;
    tracks.clear();
    for (const Handle<ReplayTrackable>& t : trackables) {
        if (ReplayTrackable* trackable = t.Get())
            trackable->frames.clear();
    }
    sinceLastFrame = 0.0f;
    recordedTime = 0.0f;
}

void ReplayManager::StopRecording() {
    isRecording = false;
}

// The interval is a minimum: samples fall on whole updates and the remainder is dropped. With
// recordFrequency 0.05 and updates of 1/30 s, the first one reaches 0.033 and returns, the second
// reaches 0.067 and samples, so the first frame's time is 0.067 and not 0.
void ReplayManager::RecordStep(float dt) {
    sinceLastFrame += dt;
    recordedTime += dt;
    if (sinceLastFrame < recordFrequency)
        return;
    sinceLastFrame = 0.0f;
    if (GameController* controller = GameController::Get()) {
        for (CharacterMotor* character : controller->GetDistinctPlayers()) {
            if (character != nullptr)
                Capture(*character);
        }
    }
    for (const Handle<ReplayTrackable>& t : trackables) {
        if (ReplayTrackable* trackable = t.Get())
            trackable->CaptureFrame(recordedTime);
    }
    // Tested only right after a sample, so a recording that hits the limit has its last sample at
    // its very end.
    if (recordedTime >= kMaxRecordSeconds) {
        StopRecording();
        world().log().Info(kLimitLine);
        ChatController::PostSystemMessage(kLimitLine, false);
    }
}

void ReplayManager::Capture(CharacterMotor& character) {
    const int viewId = character.GetViewId();
    auto it = std::find_if(tracks.begin(), tracks.end(),
                           [viewId](const ReplayTrack& t) { return t.viewId == viewId; });
    if (it == tracks.end()) {
        tracks.push_back(ReplayTrack{viewId, {}, {}, {}});
        // The push_back may have moved the tracks, so the iterator has to be taken again.
        it = tracks.end() - 1;
    }
    EntityFrame f;
    f.time = recordedTime;
    f.position = character.transform().position();
    f.rotation = character.transform().eulerAngles();
    CharacterAnimation* animation = character.GetComponentInChildren<CharacterAnimation>(true);
    if (animation != nullptr && animation->topBody)
        f.spineRotationX = animation->topBody->eulerAngles().x;
    BaseWeaponScript* weapon =
        character.playerWeaponManager ? character.playerWeaponManager->CurrentWeapon() : nullptr;
    // Without a weapon in hand the id stays empty, and CarryRecordedWeapons skips such frames.
    if (weapon != nullptr) {
        f.weaponId = weapon->GetWeaponId();
        f.weaponSkinId = StorageController::GetWeaponSkin(f.weaponId);
        f.isReloading = weapon->isReloading;
    }
    f.isShooting = character.isNowShooting;
    if (Animator* a = animation != nullptr ? animation->animator.Get() : nullptr) {
        if (a->HasParameter("Speed_f"))
            f.animSpeed = a->GetFloat("Speed_f");
        if (a->HasParameter("IsAttack"))
            f.isAttack = a->GetBool("IsAttack");
        const int top = a->GetLayerIndex("TopMovement");
        f.isReload = top >= 0 && a->GetCurrentAnimatorStateInfo(top).IsName("Reload");
    }
    f.isGrounded = character.IsGrounded();
    if (const CharacterController* controller = character.characterController.Get())
        f.velocity = controller->velocity().magnitude();
    f.isDead = !character.IsAlive();
    if (const PlayerInventaryManager* inventory =
            character.GetComponent<PlayerInventaryManager>()) {
        if (const InventoryObject* held = inventory->currentItemObject.Get()) {
            f.isHoldingItem = true;
            f.heldItemPosition = held->transform().position();
            f.heldItemRotation = held->transform().rotation();
        }
    }
    it->frames.push_back(std::move(f));
}

// ------------------------------------------------------------------ playback

void ReplayManager::StartPlayback() {
    // Needs at least one character track; frames held by trackables alone do not start a playback.
    if (isRecording || tracks.empty())
        return;
    isPlaying = true;
    isWatchingDummyCamera = false;
    playbackTime = 0.0f;
    mainCamera = Camera::main();
    // Without a template no dummies are made, yet the playback still runs and shows the ghosts.
    GameObject* original =
        replayDummyTemplate.empty() ? nullptr : world().templates().Find(replayDummyTemplate);
    for (ReplayTrack& track : tracks) {
        if (track.frames.empty() || original == nullptr)
            continue;
        const EntityFrame& first = track.frames.front();
        GameObject& dummy =
            Object::Instantiate(*original, first.position, Quaternion::Euler(first.rotation));
        track.dummy = &dummy;
        track.dummyController = dummy.GetComponent<ReplayDummyController>();
        if (ReplayDummyController* c = track.dummyController.Get()) {
            if (c->dummyCamera)
                c->dummyCamera->SetEnabled(false);
            CarryRecordedWeapons(*c, track);
        }
    }
    // CreateGhost deactivates the live object, whose OnDisable takes it out of trackables. Looping
    // over a copy keeps the iteration valid, and the copy still knows which ghosts to move and
    // remove while their live objects are unregistered.
    playing_ = trackables;
    for (const Handle<ReplayTrackable>& t : playing_) {
        if (ReplayTrackable* trackable = t.Get())
            trackable->CreateGhost();
    }
}

void ReplayManager::CarryRecordedWeapons(ReplayDummyController& dummy, const ReplayTrack& track) {
    // The templates of the weapons the character was seen holding: the
    // same models it carries, whether or not it is still in the match.
    TemplateLibrary& templates = world().templates();
    for (const EntityFrame& frame : track.frames) {
        // One copy per weapon id is enough, however many frames show it.
        if (frame.weaponId.empty() || dummy.Carries(frame.weaponId))
            continue;
        if (const GameObject* weapon =
                templates.Find(WeaponTemplates::TemplateName(frame.weaponId)))
            dummy.CarryWeapon(*weapon);
    }
}

void ReplayManager::StopPlayback() {
    isPlaying = false;
    // Has to come before the dummies go, because it still needs ours to switch its camera off.
    RestoreMainCamera();
    for (ReplayTrack& track : tracks) {
        if (GameObject* dummy = track.dummy.Get())
            Object::Destroy(dummy);
        track.dummy = nullptr;
        track.dummyController = nullptr;
    }
    // RemoveGhost activates the live object, whose OnEnable registers it in trackables again.
    // Swapping the list out first leaves playing_ empty before such callbacks run.
    std::vector<Handle<ReplayTrackable>> done;
    done.swap(playing_);
    for (const Handle<ReplayTrackable>& t : done) {
        if (ReplayTrackable* trackable = t.Get())
            trackable->RemoveGhost();
    }
}

void ReplayManager::PlayStep(float dt) {
    playbackTime += dt;
    // A time equal to recordedTime is still shown; the first step beyond it removes the dummies
    // instead of posing them.
    if (playbackTime > recordedTime) {
        StopPlayback();
        return;
    }
    for (ReplayTrack& track : tracks) {
        ReplayDummyController* dummy = track.dummyController.Get();
        if (dummy == nullptr || track.frames.empty())
            continue;
        const ReplayLookup at = LookupFrames(track.frames, playbackTime);
        const EntityFrame& a = track.frames[at.a];
        const EntityFrame& b = track.frames[at.b];
        Transform& t = dummy->transform();
        // The clamped share holds the dummy at the first sample until that sample's time: at 0.033
        // with a first sample at 0.067, at.c is 0.
        t.SetPosition(Vector3::Lerp(a.position, b.position, at.c));
        t.SetRotation(Quaternion::Slerp(Quaternion::Euler(a.rotation),
                                        Quaternion::Euler(b.rotation), Mathf::Clamp01(at.k)));
        // Turns the spine the short way round. From 350 to 10 the difference is -340, which
        // becomes 20, so half way gives 360 rather than 180. From 10 to 350 it is 340, which
        // becomes -20.
        float d = std::fmod(b.spineRotationX - a.spineRotationX, 360.0f);
        if (d < 0.0f)
            d += 360.0f;
        if (d > 180.0f)
            d -= 360.0f;
        // The earlier sample is handed over whole, so its weapon and flags hold until the next
        // pair is reached; just the spine angle is blended.
        dummy->ApplyFrame(a.spineRotationX + at.c * d, a);
        if (const PlayerInventaryManager* inventory = dummy->GetComponent<PlayerInventaryManager>();
            inventory != nullptr && a.isHoldingItem) {
            if (InventoryObject* held = inventory->currentItemObject.Get()) {
                held->transform().SetPositionAndRotation(
                    Vector3::Lerp(a.heldItemPosition, b.heldItemPosition, at.c),
                    Quaternion::Slerp(a.heldItemRotation, b.heldItemRotation, at.c));
            }
        }
    }
    for (const Handle<ReplayTrackable>& t : playing_) {
        if (ReplayTrackable* trackable = t.Get())
            trackable->ApplyPlayback(playbackTime);
    }
}

// ------------------------------------------------------------------ cameras

ReplayTrack* ReplayManager::OurTrack() {
    // The result points into tracks, so it must not be kept across a new recording. It is null
    // when we have no character now or when its view id was not recorded.
    const GameController* controller = GameController::Get();
    const CharacterMotor* ours = controller != nullptr ? controller->OurPlayer.Get() : nullptr;
    if (ours == nullptr)
        return nullptr;
    for (ReplayTrack& track : tracks) {
        if (track.viewId == ours->GetViewId())
            return &track;
    }
    return nullptr;
}

void ReplayManager::ToggleDummyCamera() {
    if (!isPlaying)
        return;
    ReplayTrack* track = OurTrack();
    ReplayDummyController* dummy = track != nullptr ? track->dummyController.Get() : nullptr;
    // Checked before any camera is touched, so the main camera stays on when there is no dummy to
    // look through.
    if (dummy == nullptr || !dummy->dummyCamera)
        return;
    if (!isWatchingDummyCamera) {
        if (!mainCamera)
            mainCamera = Camera::main();
        if (Camera* main = mainCamera.Get())
            main->SetEnabled(false);
        dummy->dummyCamera->SetEnabled(true);
        dummy->SetDummyVisible(false);
        isWatchingDummyCamera = true;
    } else {
        dummy->dummyCamera->SetEnabled(false);
        dummy->SetDummyVisible(true);
        if (Camera* main = mainCamera.Get())
            main->SetEnabled(true);
        isWatchingDummyCamera = false;
    }
}

void ReplayManager::RestoreMainCamera() {
    if (!isWatchingDummyCamera)
        return;
    isWatchingDummyCamera = false;
    if (Camera* main = mainCamera.Get())
        main->SetEnabled(true);
    // The main camera is already back on by now, so it returns even when our character or its
    // dummy has gone.
    if (ReplayTrack* track = OurTrack()) {
        if (ReplayDummyController* dummy = track->dummyController.Get()) {
            if (dummy->dummyCamera)
                dummy->dummyCamera->SetEnabled(false);
            dummy->SetDummyVisible(true);
        }
    }
}

// ------------------------------------------------------------------ registry

void ReplayManager::RegisterTrackable(ReplayTrackable& trackable) {
    for (const Handle<ReplayTrackable>& t : trackables) {
        // A second entry would capture the object twice per sample, so a repeated registration is
        // ignored.
        if (t.Get() == &trackable)
            return;
    }
    trackables.emplace_back(&trackable);
}

void ReplayManager::UnregisterTrackable(ReplayTrackable& trackable) {
    std::erase_if(trackables, [&](const Handle<ReplayTrackable>& t) {
        // Entries whose object has gone are swept out along the way.
        return t.Get() == nullptr || t.Get() == &trackable;
    });
}

}  // namespace sk
