// Recording a stretch of the match and watching it back with dummies and
// ghosts, on the recording client while the match goes on.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <mutex>

#include "character/weapons/PlayerWeaponManager.h"
#include "content/bots/BotTemplates.h"
#include "content/maps/MapSceneBuilder.h"
#include "hud/pause/PauseWindow.h"
#include "hud/pause/ReplayControls.h"
#include "match/replay/ReplayDummyController.h"
#include "match/replay/ReplayFrames.h"
#include "match/replay/ReplayManager.h"
#include "match/replay/ReplayScene.h"
#include "match/replay/ReplayTrackable.h"
#include "platform/engine/GameObject.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"
#include "vehicles/bots/InvZombie.h"
#include "vehicles/bots/testing/BotBed.h"

namespace sk {
namespace {

using testing::BotBed;

// LookupFrames reads nothing but the time of a frame, so this is all a frame type needs.
struct Sample {
    float time;
};

TEST(ReplayFramesTest, LookupTakesTheFirstPairAroundTheTimeOrTheFirstFrame) {
    // The repeated 1.0 makes a pair of zero length at index 1, between two ordinary ones.
    const std::vector<Sample> frames{{0.0f}, {1.0f}, {1.0f}, {3.0f}};
    struct Case {
        float t;
        std::size_t a, b;
        float k, c;
    };
    // At 1.0 the pairs 0-1 and 1-2 both contain the time and the first wins, with a share of 1. At
    // 2.0 the pair is 2-3 and the share is (2 - 1) / (3 - 1) = 0.5.
    const Case cases[] = {
        {0.5f, 0, 1, 0.5f, 0.5f},
        {1.0f, 0, 1, 1.0f, 1.0f},
        {2.0f, 2, 3, 0.5f, 0.5f},
        // Outside the frames: the first pair, clamped.
        {5.0f, 0, 1, 5.0f, 1.0f},
        {-1.0f, 0, 1, -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const ReplayLookup at = LookupFrames(frames, c.t);
        EXPECT_EQ(at.a, c.a);
        EXPECT_EQ(at.b, c.b);
        EXPECT_FLOAT_EQ(at.k, c.k);
        EXPECT_FLOAT_EQ(at.c, c.c);
    }
    // One frame, or two of one time: no share.
    EXPECT_EQ(LookupFrames(std::vector<Sample>{{2.0f}}, 4.0f).k, 0.0f);
    // Here the share is 2 / 0, which is infinite, and the lookup turns anything not finite into 0.
    EXPECT_EQ(LookupFrames(std::vector<Sample>{{1.0f}, {1.0f}}, 3.0f).k, 0.0f);
}

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs for each test of the fixture, while the replay part is to be added once per
        // process. It has to be there before the match starts, as the check for a manager at the
        // end shows.
        static std::once_flag once;
        std::call_once(once, [] {
            MapSceneBuilder::AddPart("Replay", [](World& w) { ReplayScene::AddObjects(w); });
        });
        bed = std::make_unique<BotBed>(2);
        ASSERT_TRUE(bed->StartMatch(GameMode::PvP, MapID::Dust2));
        ASSERT_NE(Replay(), nullptr);
    }
    // Reads the slot of world 0 explicitly, because the test body itself does not run inside a
    // world. Null once the manager is destroyed.
    ReplayManager* Replay() { return ReplayManager::instance.Get(bed->world(0)).Get(); }
    void Do(const std::function<void()>& fn) { bed->On(0, fn); }
    // Takes the view id from that player's own client and looks for it among the tracks of client
    // 0, so it relies on both clients using the same id. The pointer goes stale when a new
    // recording clears the tracks.
    ReplayTrack* TrackOf(std::size_t player) {
        const int id = bed->Ours(player)->GetViewId();
        for (ReplayTrack& t : Replay()->tracks) {
            if (t.viewId == id)
                return &t;
        }
        return nullptr;
    }
    // CreateGhost puts the suffix on the root of the copy alone, so a ghost counts once however
    // many child transforms it has.
    std::size_t Ghosts() {
        World::Scope scope(bed->world(0));
        std::size_t n = 0;
        for (Transform* t : Object::FindObjectsOfType<Transform>()) {
            const std::string& name = t->gameObject().name();
            n += name.find(ReplayTrackable::kGhostSuffix) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    std::unique_ptr<BotBed> bed;
};

TEST_F(ReplayTest, TenSecondsPlayBackTheSamePositionsWithDummiesAndAGhost) {
    ASSERT_TRUE(bed->Place(0, {-6, 0, -6}));
    const std::int32_t zid = bed->SpawnBot(BotTemplates::kZombies[0], {10, 0, 10});
    ASSERT_TRUE(bed->StepUntil([&] { return bed->EveryoneHasBot(zid); }));
    InvZombie& zombie = *dynamic_cast<InvZombie*>(bed->Bot(0, zid));
    ReplayTrackable* trackable = nullptr;
    Do([&] {
        // Adding the component registers it with the manager through OnEnable, which the size
        // check below confirms. The type may follow afterwards, since it is first read when a
        // frame is captured.
        trackable = &zombie.gameObject().AddComponent<ReplayTrackable>();
        trackable->type = ReplayTrackable::EntityType::Zombie;
    });
    ASSERT_EQ(Replay()->trackables.size(), 1u);

    // Our character walks to and fro while the zombie chases it; the test
    // keeps where ours stood at every recording time.
    std::map<float, Vector3> walked;
    Do([&] { Replay()->StartRecording(); });
    // 300 steps at 30 a second make the ten seconds. The phase runs from 0 to 4, so x climbs from
    // -6 to 0 in two seconds and returns in the next two: at phase 3 it is -6 + 3 * (4 - 3) = -3.
    for (int f = 0; f < 300; ++f) {
        const float t = static_cast<float>(f) / 30.0f;
        const float phase = std::fmod(t, 4.0f);
        const Vector3 at{-6.0f + 3.0f * (phase < 2.0f ? phase : 4.0f - phase), 0,
                         -6.0f + std::sin(t)};
        Do([&] {
            // Keeps the character's present height, so the walk changes x and z alone.
            bed->Ours(0)->transform().SetPosition(
                {at.x, bed->Ours(0)->transform().position().y, at.z});
        });
        bed->Step();
        // The exact float is the key. Playback adds up the same step lengths from zero, so it
        // passes through the same values and can find them again.
        walked[Replay()->recordedTime] = at;
    }
    Do([&] { Replay()->StopRecording(); });
    EXPECT_NEAR(Replay()->recordedTime, 10.0f, 0.05f);
    ASSERT_NE(TrackOf(0), nullptr);
    ASSERT_NE(TrackOf(1), nullptr);
    // Samples at least 0.05 s apart: every other frame at 30 a second.
    EXPECT_EQ(TrackOf(0)->frames.size(), 150u);
    EXPECT_EQ(trackable->frames.size(), 150u);
    // The zombie moved while recorded, so its ghost will show a chase.
    EXPECT_GT(
        Vector3::Distance(trackable->frames.front().position, trackable->frames.back().position),
        2.0f);

    Do([&] { Replay()->StartPlayback(); });
    ASSERT_TRUE(Replay()->isPlaying);
    ReplayDummyController* ourDummy = TrackOf(0)->dummyController.Get();
    ASSERT_NE(ourDummy, nullptr);
    ASSERT_NE(TrackOf(1)->dummyController.Get(), nullptr);
    EXPECT_FALSE(ourDummy->dummyCamera->enabled());
    EXPECT_FALSE(zombie.gameObject().activeSelf());
    EXPECT_EQ(Ghosts(), 1u);
    int compared = 0;
    while (Replay()->isPlaying) {
        bed->Step();
        // The step that passes the end has already destroyed the dummy and the ghost, so nothing
        // below may touch them.
        if (!Replay()->isPlaying)
            break;
        auto it = walked.find(Replay()->playbackTime);
        ASSERT_NE(it, walked.end()) << Replay()->playbackTime;
        // The first step shows the largest gap: playback is at 0.033 while the dummy waits at the
        // first sample of 0.067. At 3 units a second that is 0.1 in x, within the 0.11 allowed.
        const Vector3 p = ourDummy->transform().position();
        // Between two samples the dummy is half way: at most one frame's walk off.
        EXPECT_NEAR(p.x, it->second.x, 0.11f) << it->first;
        // The sine's slope is at most 1, so a step of 1/30 s changes z by no more than about
        // 0.033.
        EXPECT_NEAR(p.z, it->second.z, 0.05f) << it->first;
        // The zombie's ghost stands where the zombie was recorded.
        ASSERT_NE(trackable->ghost.Get(), nullptr);
        // Repeats the lookup of ApplyPlayback on the same frames and time, so the ghost has to
        // match up to rounding.
        const ReplayLookup z = LookupFrames(trackable->frames, Replay()->playbackTime);
        const Vector3 expected =
            Vector3::Lerp(trackable->frames[z.a].position, trackable->frames[z.b].position, z.c);
        EXPECT_LT(Vector3::Distance(trackable->ghost->transform().position(), expected), 1e-4f);
        ++compared;
    }
    // Guards against a playback that ends early and leaves the loop with little compared.
    EXPECT_GT(compared, 290);
    // The end: dummies gone, the live zombie back, its frames cleared.
    EXPECT_EQ(TrackOf(0)->dummy.Get(), nullptr);
    EXPECT_TRUE(zombie.gameObject().activeSelf());
    EXPECT_TRUE(trackable->frames.empty());
    // The ghosts are counted after one more step, while the handles above are read right after the
    // stop.
    bed->Step();
    EXPECT_EQ(Ghosts(), 0u);
    // A second playback shows the characters only.
    Do([&] { Replay()->StartPlayback(); });
    // The character tracks outlive a playback, but the trackable's frames were cleared with its
    // ghost, so no new ghost is made.
    EXPECT_TRUE(Replay()->isPlaying);
    EXPECT_EQ(Ghosts(), 0u);
    EXPECT_NE(TrackOf(0)->dummy.Get(), nullptr);
    Do([&] { Replay()->StopPlayback(); });
}

TEST_F(ReplayTest, SampledPositionsAreExactAndTheOtherClientsCharacterIsRecordedToo) {
    Do([&] { Replay()->StartRecording(); });
    for (int f = 0; f < 60; ++f) {
        // The character is moved on client 1 and recorded on client 0, so the track holds what
        // reached the recording client.
        bed->On(1, [&] {
            bed->Ours(1)->transform().SetPosition({4.0f + 0.05f * static_cast<float>(f), 0, 4});
        });
        bed->Step();
    }
    Do([&] { Replay()->StopRecording(); });
    ReplayTrack* theirs = TrackOf(1);
    ASSERT_NE(theirs, nullptr);
    // 60 steps with a sample on every second one give about 30 frames.
    ASSERT_GT(theirs->frames.size(), 20u);
    // Their copy here was recorded walking toward x = 7.
    EXPECT_GT(theirs->frames.back().position.x, theirs->frames.front().position.x + 1.0f);
    Do([&] { Replay()->StartPlayback(); });
    ReplayDummyController* dummy = theirs->dummyController.Get();
    ASSERT_NE(dummy, nullptr);
    // From sample 1 on, a sample's own time is the end of the first pair that contains it, so the
    // share is 1 and the dummy stands exactly on the sample.
    std::size_t next = 1;
    while (Replay()->isPlaying && next < theirs->frames.size()) {
        bed->Step();
        // Exact equality works because recording and playback sum the same steps. Times between
        // samples are passed over, and next moves on only after a match.
        if (Replay()->playbackTime == theirs->frames[next].time) {
            const Vector3 d = dummy->transform().position() - theirs->frames[next].position;
            EXPECT_LT(d.magnitude(), 1e-4f) << next;
            ++next;
        }
    }
    // If the times never met, the loop would end without a single comparison, and this catches it.
    EXPECT_GT(next, 20u);
}

TEST_F(ReplayTest, PlaybackNeedsACharacterTrackAndARecordingStopsAtTenMinutes) {
    // Nothing recorded: no playback.
    Do([&] { Replay()->StartPlayback(); });
    // The refusal comes from the empty list of tracks.
    EXPECT_FALSE(Replay()->isPlaying);
    Do([&] { Replay()->StartRecording(); });
    // Playback is refused while recording.
    Do([&] { Replay()->StartPlayback(); });
    EXPECT_FALSE(Replay()->isPlaying);
    bed->Step(3);
    // Jumps the clock to 599.99 instead of recording for ten minutes. The limit is tested only on
    // a sampling step, and at two steps per sample the three that follow are sure to include one.
    Replay()->recordedTime = ReplayManager::kMaxRecordSeconds - 0.01f;
    bed->Step(3);
    EXPECT_FALSE(Replay()->isRecording);
    bool logged = false;
    for (const LogEntry& entry : bed->world(0).log().Entries())
        logged = logged || entry.text == ReplayManager::kLimitLine;
    EXPECT_TRUE(logged);
    // What was recorded plays.
    Do([&] { Replay()->StartPlayback(); });
    EXPECT_TRUE(Replay()->isPlaying);
    // Playback is then stopped while the dummy's camera is in use, which has to end the watching
    // as well.
    Do([&] { Replay()->ToggleDummyCamera(); });
    EXPECT_TRUE(Replay()->isWatchingDummyCamera);
    EXPECT_TRUE(TrackOf(0)->dummyController->dummyCamera->enabled());
    Do([&] { Replay()->StopPlayback(); });
    EXPECT_FALSE(Replay()->isWatchingDummyCamera);
}

TEST_F(ReplayTest, ThePauseWindowsReplayButtonsDriveTheRecorder) {
    // The window as the match shows it, its buttons plain objects here.
    PauseWindow* pause = nullptr;
    Do([&] {
        pause = &GameObject::Create("PauseWindow").AddComponent<PauseWindow>();
        pause->startRecordButton = &GameObject::Create("StartRecord");
        pause->stopRecordButton = &GameObject::Create("StopRecord");
        pause->startPlaybackButton = &GameObject::Create("StartPlayback");
        pause->stopPlaybackButton = &GameObject::Create("StopPlayback");
        pause->switchCamButton = &GameObject::Create("SwitchCam");
        pause->RefreshReplayButtons();
    });
    // The order of the values is start recording, stop recording, start playback, stop playback,
    // switch camera; the rows below follow it.
    auto shown = [&] {
        return std::vector<bool>{
            pause->startRecordButton->activeSelf(), pause->stopRecordButton->activeSelf(),
            pause->startPlaybackButton->activeSelf(), pause->stopPlaybackButton->activeSelf(),
            pause->switchCamButton->activeSelf()};
    };
    using Row = std::vector<bool>;
    // Starting a playback is offered even though nothing is recorded yet; the manager itself
    // refuses it then.
    EXPECT_EQ(shown(), (Row{true, false, true, false, false})) << "idle";

    Do([&] { pause->OnStartRecordClick(); });
    EXPECT_TRUE(Replay()->isRecording);
    EXPECT_EQ(shown(), (Row{false, true, false, false, false})) << "recording";
    // 45 steps give 22 samples, just above the 20 asked for below.
    for (int f = 0; f < 45; ++f) {
        Do([&] {
            bed->Ours(0)->transform().SetPosition({-4.0f + 0.1f * static_cast<float>(f), 0, -4});
        });
        bed->Step();
    }
    Do([&] { pause->OnStopRecordClick(); });
    EXPECT_FALSE(Replay()->isRecording);
    ASSERT_NE(TrackOf(0), nullptr);
    EXPECT_GT(TrackOf(0)->frames.size(), 20u);

    Do([&] { pause->OnStartPlaybackClick(); });
    ASSERT_TRUE(Replay()->isPlaying);
    EXPECT_EQ(shown(), (Row{false, false, false, true, true})) << "playing";
    ReplayDummyController* ours = TrackOf(0)->dummyController.Get();
    ASSERT_NE(ours, nullptr);
    // Taken from what StartPlayback stored. It may be null when the world has no main camera, and
    // the checks on it are then skipped.
    Camera* main = Replay()->mainCamera.Get();
    Do([&] { pause->OnSwitchCameraClick(); });
    EXPECT_TRUE(Replay()->isWatchingDummyCamera);
    EXPECT_TRUE(ours->dummyCamera->enabled());
    if (main != nullptr) {
        EXPECT_FALSE(main->enabled());
    }
    // Five steps are about 0.17 s of a recording of 1.5 s, so the click stops a playback that is
    // still running.
    bed->Step(5);
    Do([&] { pause->OnStopPlaybackClick(); });
    EXPECT_FALSE(Replay()->isPlaying);
    EXPECT_FALSE(Replay()->isWatchingDummyCamera);
    if (main != nullptr) {
        EXPECT_TRUE(main->enabled());
    }
    EXPECT_EQ(TrackOf(0)->dummy.Get(), nullptr);
    EXPECT_EQ(shown(), (Row{true, false, true, false, false})) << "idle again";

    // The recorder gone with its scene: the buttons hide and do nothing.
    Do([&] { Object::Destroy(Replay()->gameObject()); });
    bed->Step();
    // OnDestroy has unregistered the manager, so the buttons find no recorder.
    EXPECT_EQ(ReplayControls::recorder.Get(bed->world(0)).Get(), nullptr);
    Do([&] {
        pause->RefreshReplayButtons();
        pause->OnStartRecordClick();
    });
    EXPECT_EQ(shown(), (Row{false, false, false, false, false}));
}

TEST_F(ReplayTest, AReplayedShotShowsTheWeaponItWasFiredWithAndItsEffect) {
    ASSERT_TRUE(bed->Place(0, {-6, 0, -6}));
    ASSERT_TRUE(bed->Place(1, {12, 0, 12}));
    BaseWeaponScript* gun = bed->Ours(0)->playerWeaponManager->CurrentWeapon();
    ASSERT_NE(gun, nullptr);
    const std::string id = gun->GetWeaponId();
    // The checks below search for the weapon by this id, and an empty one would be skipped when
    // the dummy gets its weapons.
    ASSERT_FALSE(id.empty());
    // Half a second idle, a second of firing, half a second idle.
    Do([&] { Replay()->StartRecording(); });
    bed->Step(15);
    Do([&] { bed->Ours(0)->StartShooting(1.0f); });
    bed->Step(30);
    Do([&] { bed->Ours(0)->StopShooting(); });
    bed->Step(15);
    Do([&] { Replay()->StopRecording(); });
    const ReplayTrack& track = *TrackOf(0);
    std::size_t shooting = 0;
    for (const EntityFrame& f : track.frames)
        shooting += f.isShooting ? 1 : 0;
    // 30 steps of firing give about 15 samples; the bound leaves room for a late start.
    ASSERT_GT(shooting, 5u);

    Do([&] { Replay()->StartPlayback(); });
    ReplayDummyController* dummy = TrackOf(0)->dummyController.Get();
    ASSERT_NE(dummy, nullptr);
    // The dummy carries the weapon it was recorded with, hidden until shown.
    ASSERT_TRUE(dummy->Carries(id));
    // Together they demand an order: a shot that sounded first, and idle frames after it.
    bool sawShot = false, sawIdleAfter = false;
    while (Replay()->isPlaying) {
        bed->Step();
        if (!Replay()->isPlaying)
            break;
        BaseWeaponScript* shown = dummy->shownWeapon.Get();
        // Our character held the gun from the first sample on, so a weapon has to be shown from
        // the first step.
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetWeaponId(), id);
        EXPECT_TRUE(shown->gameObject().activeInHierarchy());
        for (const Handle<BaseWeaponScript>& other : dummy->allWeapons) {
            if (other.Get() != shown) {
                EXPECT_FALSE(other->gameObject().activeSelf());
            }
        }
        // Held in the dummy's hand, not left at the origin.
        EXPECT_LT(Vector3::Distance(shown->transform().position(), dummy->transform().position()),
                  2.0f);
        // PlayStep hands the dummy the earlier sample of the pair, so the expected flag is read
        // from at.a and has to agree on each step.
        const ReplayLookup at = LookupFrames(TrackOf(0)->frames, Replay()->playbackTime);
        const bool firing = TrackOf(0)->frames[at.a].isShooting;
        EXPECT_EQ(dummy->isShootingShown, firing);
        std::vector<ParticleSystem*> flashes = shown->GetComponentsInChildren<ParticleSystem>(true);
        ASSERT_FALSE(flashes.empty());
        // The flash has to follow the flag both ways, emitting while firing and silent otherwise.
        EXPECT_EQ(flashes.front()->isEmitting(), firing) << Replay()->playbackTime;
        if (firing) {
            const AudioSource* sound = shown->GetComponent<AudioSource>();
            ASSERT_NE(sound, nullptr);
            // The sound need not be playing on each firing step, so one step where it is heard is
            // enough.
            sawShot = sawShot || sound->isPlaying();
        } else if (sawShot) {
            sawIdleAfter = true;
        }
    }
    EXPECT_TRUE(sawShot) << "the shot sounded";
    EXPECT_TRUE(sawIdleAfter);
}

}  // namespace
}  // namespace sk
