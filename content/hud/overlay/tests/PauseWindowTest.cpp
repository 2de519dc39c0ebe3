/*
 * Drives the pause window of a running match through its own widgets and handlers, then checks
 * what it displays, what it stores in PlayerPrefs and what reaches the room client, music, camera
 * shake and shadow quality. A case calls Start to build the match, may seed preferences, and then
 * calls Open, after which stored or default settings must be both shown and in effect. Code that
 * touches engine-wide state mostly goes through On, which runs a callable for world 0. The replay
 * case registers a fake recorder and compares the five replay buttons with its state.
 */
#include <gtest/gtest.h>

#include <string>

#include "character/cameras/CameraShakeVrask.h"
#include "character/input/GameInputController.h"
#include "content/hud/overlay/tests/OverlayBed.h"
#include "hud/pause/ReplayControls.h"
#include "platform/engine/DisplaySettings.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/roomclient/RoomClient.h"
#include "sandbox/building/InventoryConnectionLine.h"

namespace sk::testing {
namespace {

// A stand-in for the match's replay recorder.
class FakeRecorder : public MonoBehaviour, public IReplayControls {
public:
    bool recording = false;
    bool playing = false;
    int cameraToggles = 0;
    bool IsRecording() const override { return recording; }
    bool IsPlaying() const override { return playing; }
    // Recording and playback exclude each other: a start request sets its flag only while the
    // other flag is clear, so StartRecording during playback leaves recording false.
    void StartRecording() override { recording = !playing; }
    void StopRecording() override { recording = false; }
    void StartPlayback() override { playing = !recording; }
    void StopPlayback() override { playing = false; }
    void ToggleDummyCamera() override { ++cameraToggles; }
};

class PauseWindowTest : public ::testing::Test {
protected:
    // The assertion here leaves only this helper when it fails, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Start(GameMode mode, std::size_t players = 1) {
        // The old bed must be gone before the new one is built; plain assignment would construct
        // the second while the first still existed. The respawn test starts two matches and
        // depends on this.
        bed_.reset();
        bed_ = std::make_unique<OverlayBed>(players);
        ASSERT_TRUE(bed_->StartMatch(mode, MapID::Dust2));
        bed_->Step(3);
    }
    // The HUD's pause button.
    PauseWindow& Open(std::size_t i = 0) {
        // The press runs inside world i, and the step after it gives the window a frame before the
        // caller reads its widgets.
        bed_->On(i, [&] { bed_->window(i).OnPause(); });
        bed_->Step();
        return bed_->pause(i);
    }
    template <class F>
    auto On(F&& f) {
        return bed_->On(0, std::forward<F>(f));
    }
    RoomClient& rooms() { return bed_->world(0).Service<RoomClient>(); }
    // An empty handle counts as hidden, so a missing button and an inactive one give the same
    // answer.
    bool Shown(const Handle<GameObject>& object) { return object && object->activeSelf(); }

    std::unique_ptr<OverlayBed> bed_;
};

TEST_F(PauseWindowTest, AFirstRunShowsAndAppliesTheDefaults) {
    ASSERT_NO_FATAL_FAILURE(Start(GameMode::TeamFight));
    // Both rates are moved to 30 first, so finding 20 below shows that opening the window applied
    // the normal-traffic values rather than leaving them untouched.
    On([&] {
        rooms().SetSendRate(30);
        rooms().SetSerializationRate(30);
    });
    PauseWindow& pause = Open();
    ASSERT_TRUE(pause.gameObject().activeSelf());
    EXPECT_EQ(pause.sensitivityValueText->text(), "1.00");
    EXPECT_FLOAT_EQ(pause.sensitivitySlider->value(), 1.0f);
    EXPECT_EQ(pause.volumeValueText->text(), "100%");
    EXPECT_TRUE(pause.musicToggle->isOn());
    EXPECT_TRUE(pause.shakeToggle->isOn());
    EXPECT_FALSE(pause.followRecoilToggle->isOn());
    EXPECT_TRUE(pause.lineVisibilityToggle->isOn());
    EXPECT_TRUE(pause.shadowToggle->isOn());
    EXPECT_FALSE(pause.vpnModeToggle->isOn());
    EXPECT_EQ(rooms().sendRate(), 20);
    EXPECT_EQ(rooms().serializationRate(), 20);
    EXPECT_FLOAT_EQ(rooms().KeepAliveInBackground, 38.0f);
    On([&] { EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All); });
    // Nothing was written by opening.
    On([&] { EXPECT_FALSE(PlayerPrefs::HasKey(PauseWindow::kShadows)); });
    // Resume closes it; the match went on meanwhile.
    On([&] { pause.OnResume(); });
    EXPECT_FALSE(pause.gameObject().activeSelf());
}

// One switch to flip: the value it is set to and the integer expected under its key. The integer
// is listed separately because it isn't always the bool, as shadows on is stored as 2.
struct ToggleCase {
    const char* name;
    // A pointer to member lets the table name a switch without an instance; the loop binds it to
    // the open window with pause.*c.toggle.
    Handle<Toggle> PauseWindow::*toggle;
    const char* key;
    bool to;
    int stored;
};

TEST_F(PauseWindowTest, EachSwitchKeepsItsKeyAndTakesEffectAtOnce) {
    ASSERT_NO_FATAL_FAILURE(Start(GameMode::TeamFight));
    PauseWindow& pause = Open();
    // Each row changes the switch from its current state. Shadows start on, so the off row has to
    // come before the on row, and the table ends with shadows on, which the ShadowQuality::All
    // check relies on.
    const ToggleCase cases[] = {
        {"music off", &PauseWindow::musicToggle, PauseWindow::kMusicEnabled, false, 0},
        {"camera shake off", &PauseWindow::shakeToggle, PauseWindow::kCameraShake, false, 0},
        {"recoil follow on", &PauseWindow::followRecoilToggle, PauseWindow::kFollowRecoil, true, 1},
        {"line off", &PauseWindow::lineVisibilityToggle, PauseWindow::kLineVisibility, false, 0},
        {"shadows off", &PauseWindow::shadowToggle, PauseWindow::kShadows, false, 0},
        {"shadows on", &PauseWindow::shadowToggle, PauseWindow::kShadows, true, 2},
        {"low traffic on", &PauseWindow::vpnModeToggle, PauseWindow::kVpnMode, true, 1},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.name);
        On([&] { (pause.*c.toggle)->SetIsOn(c.to); });
        // The fallback of -1 matches no expected value, so a key that was never written can't pass
        // for a stored 0.
        On([&] { EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.stored); });
    }
    On([&] {
        EXPECT_TRUE(bed_->music(0).audioSource->mute());
        EXPECT_FALSE(CameraShakeVrask::Get()->isEnabled);
        EXPECT_TRUE(bed_->window(0).FollowRecoilEnabled);
        EXPECT_FALSE(*InventoryConnectionLine::IsEnabledGlobal);
        EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
    });
    // Low traffic halves both rates from 20 to 10 and raises the background keep-alive from 38 to
    // 60.
    EXPECT_EQ(rooms().sendRate(), 10);
    EXPECT_EQ(rooms().serializationRate(), 10);
    EXPECT_FLOAT_EQ(rooms().KeepAliveInBackground, 60.0f);
    // The table left shadows on, so the effect of switching them off needs its own check here.
    On([&] { pause.shadowToggle->SetIsOn(false); });
    On([&] { EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable); });
    On([&] { pause.musicToggle->SetIsOn(true); });
    EXPECT_FALSE(bed_->music(0).audioSource->mute());
}

TEST_F(PauseWindowTest, TheSlidersKeepTheirValuesAndLabelThem) {
    ASSERT_NO_FATAL_FAILURE(Start(GameMode::PvP));
    PauseWindow& pause = Open();
    On([&] { pause.sensitivitySlider->SetValue(2.5f); });
    EXPECT_EQ(pause.sensitivityValueText->text(), "2.50");
    On([&] {
        EXPECT_FLOAT_EQ(GameInputController::Get()->sensitivity, 2.5f);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PauseWindow::kSensitivity, 0), 2.5f);
    });
    // The first two volumes sit on a half percent and pin the rounding to the even neighbour: 12.5
    // gives 12% and 13.5 gives 14%. Rounding halves up would show 13% for the first, and
    // truncating would show 13% for the second.
    const std::pair<float, const char*> volumes[] = {
        {0.125f, "12%"}, {0.135f, "14%"}, {0.5f, "50%"}};
    for (const auto& [volume, label] : volumes) {
        On([&] { pause.volumeSlider->SetValue(volume); });
        EXPECT_EQ(pause.volumeValueText->text(), label);
        On([&] { EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PauseWindow::kMusicVolume, 0), volume); });
        EXPECT_FLOAT_EQ(bed_->music(0).audioSource->volume(), volume);
    }
}

TEST_F(PauseWindowTest, StoredSettingsAreShownAndAppliedAndAForeignShadowValueIsKept) {
    ASSERT_NO_FATAL_FAILURE(Start(GameMode::PvP));
    // The preferences are written before Open, because opening is what brings the switches, labels
    // and engine settings into line with them.
    On([&] {
        // The graphics settings keep hard shadows only; music was switched
        // off before; low traffic on.
        PlayerPrefs::SetInt(PauseWindow::kShadows, 1);
        PlayerPrefs::SetInt(PauseWindow::kMusicEnabled, 0);
        PlayerPrefs::SetInt(PauseWindow::kVpnMode, 1);
        PlayerPrefs::SetFloat(PauseWindow::kMusicVolume, 0.25f);
    });
    PauseWindow& pause = Open();
    EXPECT_TRUE(pause.shadowToggle->isOn());
    EXPECT_FALSE(pause.musicToggle->isOn());
    EXPECT_TRUE(pause.vpnModeToggle->isOn());
    EXPECT_EQ(pause.volumeValueText->text(), "25%");
    On([&] {
        // The switch itself writes only 0 or 2. A stored 1 shows as on and selects hard shadows,
        // and opening the window must not turn it into 2.
        EXPECT_EQ(PlayerPrefs::GetInt(PauseWindow::kShadows, -1), 1);
        EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::HardOnly);
    });
    EXPECT_TRUE(bed_->music(0).audioSource->mute());
    EXPECT_EQ(rooms().sendRate(), 10);
}

TEST_F(PauseWindowTest, RespawnIsOfferedInTheCasualModesAndKillsOurCharacterEverywhere) {
    ASSERT_NO_FATAL_FAILURE(Start(GameMode::TeamFight));
    EXPECT_FALSE(Shown(Open().respawnButton)) << "not in a team fight";

    // Two players are needed so that the death and the return can also be observed from the other
    // player's world.
    ASSERT_NO_FATAL_FAILURE(Start(GameMode::Sandbox, 2));
    PauseWindow& pause = Open();
    ASSERT_TRUE(Shown(pause.respawnButton));
    On([&] { pause.respawnButton->GetComponent<Button>()->onClick.Invoke(); });
    EXPECT_FALSE(pause.gameObject().activeSelf()) << "the window closes";
    ASSERT_TRUE(bed_->StepUntil([&] { return bed_->DeadEverywhere(0); }));
    // Only the player who pressed the button dies, and the other world received the calls without
    // dropping any.
    EXPECT_TRUE(bed_->Ours(1)->IsAlive());
    EXPECT_TRUE(bed_->DroppedCallWarnings(1).empty());
    // The ordinary death: its screen, then continue brings the character back.
    ASSERT_TRUE(bed_->StepUntil([&] { return bed_->deathScreen(0).IsOpen(); }));
    // The screen can be open before its continue button accepts input, so this is a separate wait.
    ASSERT_TRUE(bed_->StepUntil([&] { return bed_->deathScreen(0).continueBtn->interactable(); }));
    On([&] { bed_->deathScreen(0).OnContinueClick(); });
    // The return is checked on the copy in the other world, which proves that it travelled there
    // and did not stay local.
    ASSERT_TRUE(bed_->StepUntil([&] { return bed_->CopyOf(1, 0)->IsAlive(); }));
}

TEST_F(PauseWindowTest, TheReplayButtonsFollowTheRecorder) {
    ASSERT_NO_FATAL_FAILURE(Start(GameMode::PvP));
    PauseWindow& pause = Open();
    // The order is start recording, stop recording, start playback, stop playback, switch camera;
    // the expected rows below follow it.
    auto shown = [&] {
        return std::vector<bool>{Shown(pause.startRecordButton), Shown(pause.stopRecordButton),
                                 Shown(pause.startPlaybackButton), Shown(pause.stopPlaybackButton),
                                 Shown(pause.switchCamButton)};
    };
    using Row = std::vector<bool>;
    EXPECT_EQ(shown(), (Row{false, false, false, false, false})) << "no recorder";
    On([&] { pause.OnStartRecordClick(); });  // does nothing without one

    FakeRecorder* recorder = nullptr;
    On([&] {
        recorder = &GameObject::Create("Replay").AddComponent<FakeRecorder>();
        ReplayControls::Register(*recorder);
        // Registering happens while the window is open, so it is closed and opened again to pick
        // the recorder up.
        pause.OnResume();
    });
    Open();
    EXPECT_EQ(shown(), (Row{true, false, true, false, false})) << "idle";
    // Clicks go through onClick, which covers the wiring of the button too. No refresh is called
    // between a click and the next comparison, so the click handlers must update the buttons
    // themselves.
    auto click = [&](const Handle<GameObject>& button) {
        On([&] { button->GetComponent<Button>()->onClick.Invoke(); });
    };
    click(pause.startRecordButton);
    EXPECT_TRUE(recorder->recording);
    EXPECT_EQ(shown(), (Row{false, true, false, false, false})) << "recording";
    // Recording has to stop first, since the fake refuses playback while it records.
    click(pause.stopRecordButton);
    click(pause.startPlaybackButton);
    EXPECT_EQ(shown(), (Row{false, false, false, true, true})) << "playing";
    click(pause.switchCamButton);
    EXPECT_EQ(recorder->cameraToggles, 1);
    click(pause.stopPlaybackButton);
    EXPECT_EQ(shown(), (Row{true, false, true, false, false}));
    // The recorder pointer must not be used after this. The window stays open, so the buttons are
    // refreshed by hand once a frame has passed.
    On([&] { Object::Destroy(recorder->gameObject()); });
    bed_->Step();
    On([&] { pause.RefreshReplayButtons(); });
    EXPECT_EQ(shown(), (Row{false, false, false, false, false})) << "the recorder is gone";
}

}  // namespace
}  // namespace sk::testing
