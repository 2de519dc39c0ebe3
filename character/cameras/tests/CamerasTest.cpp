#include <gtest/gtest.h>

#include <memory>

#include "character/animation/CharacterAnimation.h"
#include "character/cameras/CameraShakeVrask.h"
#include "character/cameras/FPSCamera.h"
#include "character/cameras/KillerCamera.h"
#include "character/cameras/MiniMapCamera.h"
#include "character/cameras/PlayerCameraController.h"
#include "character/cameras/TPSCamSettings.h"
#include "character/cameras/TPSCamera.h"
#include "character/input/testing/ControlsBed.h"
#include "character/motor/BodyPartDmgReceiver.h"
#include "character/motor/CharacterMotor.h"
#include "hud/window/GameWindow.h"
#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "vehicles/switcher/CarOrPlayerSwitcher.h"

namespace sk {
namespace {

using testing::ControlsBed;

class CamerasTest : public ::testing::Test {
protected:
    void Start(std::size_t players = 1, GameMode mode = GameMode::PvP) {
        bed_ = std::make_unique<ControlsBed>(players);
        ASSERT_TRUE(bed_->Start(mode));
        bed_->Step(5);
        ASSERT_NE(Fps(0), nullptr);
        ASSERT_TRUE(Fps(0)->isActiveAndEnabled()) << "first person is the default view";
    }
    GameObject& MainCamera(std::size_t i) {
        GameObject* found = nullptr;
        bed_->On(i, [&] { found = GameObject::FindWithTag("MainCamera"); });
        return *found;
    }
    FPSCamera* Fps(std::size_t i) { return MainCamera(i).GetComponent<FPSCamera>(); }
    TPSCamera* Tps(std::size_t i) { return MainCamera(i).GetComponent<TPSCamera>(); }
    KillerCamera* Killer(std::size_t i) { return MainCamera(i).GetComponent<KillerCamera>(); }
    Camera& Lens(std::size_t i) { return *MainCamera(i).GetComponent<Camera>(); }
    CarOrPlayerSwitcher& Switcher(std::size_t i) {
        return *CarOrPlayerSwitcher::instance.Get(bed_->world(i)).Get();
    }
    void ThirdPerson(std::size_t i) {
        bed_->On(i, [&] { bed_->input(i)->ToggleFpsTps(); });
        bed_->Step(30);
        ASSERT_TRUE(Tps(i)->isActiveAndEnabled());
    }
    // Our character stands at `at` facing +z.
    void Place(std::size_t i, Vector3 at) {
        CharacterMotor& ours = *bed_->Ours(i);
        bed_->On(i, [&] {
            ours.transform().SetPositionAndRotation(at, Quaternion::identity);
            ours.vertVelocity = 0;
        });
    }
    float CameraDistance(std::size_t i) {
        return Vector3::Distance(MainCamera(i).transform().position(), Tps(i)->pivot->position());
    }

    std::unique_ptr<ControlsBed> bed_;
};

TEST_F(CamerasTest, FirstPersonAttachesToTheDrawnWeaponAndTheLookTurnsTheBody) {
    Start();
    CharacterMotor& ours = *bed_->Ours(0);
    EXPECT_EQ(bed_->controller(0)->cameraMode, CameraMode::FPS);
    EXPECT_EQ(MainCamera(0).transform().parent(), &ours.GetAimPivot());
    EXPECT_EQ(Lens(0).fieldOfView(), 65.0f);
    EXPECT_FALSE(ours.playerClothingManager->HeadContainer->gameObject().activeSelf())
        << "our own head is hidden in first person";
    // A drag to the right and up on the look area: the body turns right, the
    // top body bends up (negative pitch).
    const float yaw = ours.transform().eulerAngles().y;
    const Vector2 look(800, 400);
    bed_->Press(0, 0, look);
    bed_->Step();
    bed_->Move(0, 0, look + Vector2(64, 40));
    bed_->Step(30);
    bed_->Lift(0, 0, look + Vector2(64, 40));
    bed_->Step();
    EXPECT_NEAR(Mathf::DeltaAngle(yaw, ours.transform().eulerAngles().y), 16.0f, 0.1f);
    const Transform& spine = *ours.GetComponent<CharacterAnimation>()->topBody;
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, spine.localEulerAngles().x), -10.0f, 0.1f);
}

TEST_F(CamerasTest, TheViewButtonSwapsFirstAndThirdPersonAndTheHead) {
    Start();
    CharacterMotor& ours = *bed_->Ours(0);
    GameObject& head = ours.playerClothingManager->HeadContainer->gameObject();
    const Vector2 button = bed_->CentreOf(0, "CameraButton");
    for (const bool third : {true, false, true}) {
        bed_->Press(0, 0, button);
        bed_->Step();
        bed_->Lift(0, 0, button);
        bed_->Step(3);
        EXPECT_EQ(Tps(0)->isActiveAndEnabled(), third);
        EXPECT_EQ(Fps(0)->isActiveAndEnabled(), !third);
        EXPECT_EQ(head.activeSelf(), third);
        EXPECT_EQ(bed_->controller(0)->cameraMode, third ? CameraMode::TPS : CameraMode::FPS);
    }
    // Without both views on the main camera the button does nothing.
    bed_->On(0, [&] { Object::DestroyImmediate(Fps(0)); });
    bed_->On(0, [&] { bed_->input(0)->ToggleFpsTps(); });
    EXPECT_TRUE(Tps(0)->isActiveAndEnabled());
}

TEST_F(CamerasTest, TheMiniMapCameraHoversAboveItsMovingTargetLookingDown) {
    Start();
    CharacterMotor& ours = *bed_->Ours(0);
    MiniMapCamera* mini = nullptr;
    bed_->On(0, [&] {
        GameObject& object = GameObject::Create("MiniMapCamera");
        object.transform().SetPosition(Vector3(1, 2, 3));
        mini = &object.AddComponent<MiniMapCamera>();
    });
    bed_->Step(2);
    EXPECT_EQ(mini->transform().position(), Vector3(1, 2, 3)) << "no target: it stays";
    bed_->On(0, [&] { mini->target = &ours.transform(); });
    for (const Vector3 at : {Vector3(4, 0, -6), Vector3(-20, 1, 9)}) {
        Place(0, at);
        bed_->Step(2);
        const Vector3 expected = ours.transform().position() + Vector3(0, 15, 0);
        EXPECT_LT(Vector3::Distance(mini->transform().position(), expected), 0.01f);
        EXPECT_LT(Vector3::Distance(mini->transform().forward(), Vector3(0, -1, 0)), 0.01f);
    }
}

// Behind the character a wall pulls the camera in quickly, in front of the
// wall; once the wall is gone the camera eases back out to its distance.
TEST_F(CamerasTest, TheOrbitCameraStaysOutOfAWallBetweenItAndTheCharacter) {
    Start();
    Place(0, Vector3(0, 0, 0));
    ThirdPerson(0);
    bed_->Step(60);
    const float wanted = Tps(0)->currentSettings.normalDistanceFromPivotToCamera;
    EXPECT_NEAR(CameraDistance(0), wanted, 0.05f);
    const float pivotZ = Tps(0)->pivot->position().z;

    GameObject* wall = nullptr;
    const float wallZ = pivotZ - wanted * 0.5f;
    bed_->On(0, [&] {
        wall = &GameObject::Create("Wall");
        wall->transform().SetPosition(Vector3(0, 2, wallZ - 0.1f));
        wall->AddComponent<BoxCollider>().SetSize(Vector3(12, 4, 0.2f));
    });
    // In within a third of a second (smooth time 0.1 s), then never behind it.
    bed_->Step(10);
    for (int f = 0; f < 30; ++f) {
        bed_->Step();
        const float z = MainCamera(0).transform().position().z;
        EXPECT_GT(z, wallZ) << "frame " << f << ": the camera is in or behind the wall";
    }
    EXPECT_LT(CameraDistance(0), wanted * 0.5f);

    bed_->On(0, [&] { Object::DestroyImmediate(wall); });
    bed_->Step(6);
    EXPECT_LT(CameraDistance(0), wanted * 0.9f) << "out again slowly";
    bed_->Step(120);
    EXPECT_NEAR(CameraDistance(0), wanted, 0.05f);
}

TEST_F(CamerasTest, AWallOnTheRightShortensTheShoulder) {
    Start();
    Place(0, Vector3(0, 0, 0));
    ThirdPerson(0);
    bed_->Step(30);
    const TPSCamera& tps = *Tps(0);
    const Vector3 base = tps.shoulderBase;
    EXPECT_NEAR(Vector3::Distance(tps.pivot->position(), base),
                tps.currentSettings.pivotShoulderLength, 1e-3f);
    const Vector3 right = tps.pivot->right();
    const float free = 0.6f;  // from the shoulder base to the wall
    bed_->On(0, [&] {
        GameObject& wall = GameObject::Create("Wall");
        wall.transform().SetPosition(base + right * (free + 0.1f));
        wall.transform().SetRotation(tps.pivot->rotation());
        wall.AddComponent<BoxCollider>().SetSize(Vector3(0.2f, 4, 4));
    });
    bed_->Step(2);
    EXPECT_NEAR(Vector3::Distance(tps.pivot->position(), tps.shoulderBase), 0.8f * free, 0.02f);
}

// Each zoom by its view: the third person's and the first person's sniper
// views narrow the lens; the scope's slider values set the first person's.
TEST_F(CamerasTest, SniperZoomSetsTheFieldOfView) {
    Start();
    FPSCamera& fps = *Fps(0);
    bed_->On(0, [&] { Switcher(0).SwitchCameraToSniperMode(); });
    EXPECT_TRUE(fps.isInSniperMode);
    EXPECT_EQ(Lens(0).fieldOfView(), 18.0f);
    EXPECT_NEAR(bed_->input(0)->lookScaleX, 50.0f / 1280.0f, 1e-6f) << "a slower look";
    const struct {
        float slider;
        float fieldOfView;
    } zooms[] = {{-0.5f, 40.0f}, {0.0f, 40.0f}, {0.5f, 25.0f}, {1.0f, 10.0f}, {2.0f, 10.0f}};
    for (const auto& z : zooms) {
        bed_->On(0, [&] { fps.SetZoom(z.slider); });
        EXPECT_EQ(Lens(0).fieldOfView(), z.fieldOfView) << z.slider;
    }
    bed_->On(0, [&] { Switcher(0).SwitchCameraToSniperMode(); });
    EXPECT_FALSE(fps.isInSniperMode);
    EXPECT_EQ(Lens(0).fieldOfView(), 65.0f);
    EXPECT_NEAR(bed_->input(0)->lookScaleX, 320.0f / 1280.0f, 1e-6f);

    ThirdPerson(0);
    bed_->On(0, [&] { Switcher(0).ToggleSniperMode(); });
    EXPECT_EQ(Lens(0).fieldOfView(), 18.0f);
    bed_->On(0, [&] { Switcher(0).ToggleSniperMode(); });
    EXPECT_EQ(Lens(0).fieldOfView(), 60.0f);
}

// A drawn weapon's follow settings always land in the near view; its
// entries replace the character's own where their distance is not 0.
TEST_F(CamerasTest, AWeaponsFollowSettingsLandInTheNearView) {
    Start();
    ThirdPerson(0);
    TPSCamera& tps = *Tps(0);
    EXPECT_EQ(tps.currentSettings.mode, CamMode::TPSnear);
    bed_->On(0, [&] { Switcher(0).ToggleThirdPersonMode(); });
    EXPECT_EQ(tps.currentSettings.mode, CamMode::TPSnormal);

    TPSCamSettings near;
    near.mode = CamMode::TPSnear;
    near.normalDistanceFromPivotToCamera = 0.0f;  // overrides nothing
    TPSCamSettings normal;
    normal.mode = CamMode::TPSnormal;
    normal.normalDistanceFromPivotToCamera = 5.5f;
    TPSCamSettingsList* weapon = nullptr;
    bed_->On(0, [&] { weapon = &GameObject::Create("Weapon").AddComponent<TPSCamSettingsList>(); });
    weapon->camSettingsList = {near, normal};
    const std::vector<TPSCamSettings> defaults = tps.SettingsList;
    const std::vector<TPSCamSettings> merged = TPSCamSettingsList::ForWeapon(defaults, weapon);
    ASSERT_EQ(merged.size(), defaults.size());
    for (std::size_t k = 0; k < merged.size(); ++k) {
        const float expected = merged[k].mode == CamMode::TPSnormal
                                   ? 5.5f
                                   : defaults[k].normalDistanceFromPivotToCamera;
        EXPECT_EQ(merged[k].normalDistanceFromPivotToCamera, expected);
    }
    bed_->On(0, [&] { Switcher(0).SetThirdPersonSettings(merged); });
    EXPECT_EQ(tps.currentSettings.mode, CamMode::TPSnear);

    // With a zero distance in the current entry the mode is not changed.
    bed_->On(0, [&] { Switcher(0).SetThirdPersonSettings({near, normal}); });
    bed_->On(0, [&] { Switcher(0).ToggleThirdPersonMode(); });
    EXPECT_EQ(tps.currentSettings.mode, CamMode::TPSnear);
    bed_->Step(5);
    EXPECT_GE(Lens(0).nearClipPlane(), 0.05f) << "a zero distance leaves the near plane usable";
}

// Autoshoot: resting on an enemy's body part starts shooting after the
// weapon's delay and tints the crosshair; a team mate under the crosshair
// neither tints it nor shoots, and lets go of the enemy aim.
TEST_F(CamerasTest, AutoshootFiresAtAnEnemyButNotAtATeamMate) {
    Start(3, GameMode::TeamFight);  // 0 and 2 in team A, 1 in team B
    CharacterMotor& ours = *bed_->Ours(0);
    bed_->On(0, [&] { bed_->input(0)->autoshootToggle->SetIsOn(true); });
    ASSERT_TRUE(bed_->input(0)->autoshootEnabled);
    FPSCamera& fps = *Fps(0);
    Place(0, Vector3(-10, 0, -10));
    bed_->Step(5);
    // Six metres ahead under the crosshair, on the ground.
    const Transform& eye = MainCamera(0).transform();
    const Vector3 ahead = Vector3(eye.forward().x, 0, eye.forward().z).normalized();
    const Vector3 target = Vector3(eye.position().x, 0, eye.position().z) + ahead * 6.0f;
    // The enemy under the crosshair, the team mate two metres behind it,
    // both facing us.
    auto stand = [&](std::size_t who, Vector3 spot) {
        CharacterMotor& other = *bed_->Ours(who);
        bed_->On(who, [&] {
            other.transform().SetPositionAndRotation(spot, Quaternion::LookRotation(-ahead));
        });
    };
    const Image* aimSprite = GameWindow::instance.Get(bed_->world(0))->AimSprite.Get();
    ASSERT_NE(aimSprite, nullptr);

    stand(1, target);
    stand(2, target + ahead * 2.0f);
    // The copies arrive, the crosshair rests on the enemy, autoshoot fires.
    EXPECT_TRUE(bed_->StepUntil([&] { return ours.isNowShooting; }, 30));
    EXPECT_TRUE(fps.aimOnEnemy);
    EXPECT_GT(aimSprite->color().r, aimSprite->color().g + 0.3f) << "tinted red";

    // The enemy steps aside: the crosshair goes straight to the team mate.
    stand(1, Vector3(20, 0, 20));
    bed_->Step(20);
    EXPECT_FALSE(fps.aimOnEnemy);
    EXPECT_FALSE(ours.isNowShooting) << "autoshoot stopped on the team mate";
    ASSERT_NE(fps.aimedBodyPart, nullptr) << "the ray is on the team mate";
    EXPECT_EQ(fps.aimedBodyPart->myPlayer->myTeam, ours.myTeam);
    EXPECT_NEAR(aimSprite->color().r, aimSprite->color().g, 0.01f) << "not tinted";
    bed_->Step(30);
    EXPECT_FALSE(ours.isNowShooting);
}

TEST_F(CamerasTest, AMissAimsBulletsSixtyMetresAhead) {
    Start();
    CharacterMotor& ours = *bed_->Ours(0);
    // From a corner up at the sky, away from the lobby's platform: nothing in the way.
    Place(0, Vector3(25, 0, 25));
    bed_->On(0, [&] { bed_->input(0)->moveOffset = Vector2(0, 60); });
    bed_->Step(30);
    const Ray ray = Fps(0)->aimRay;
    EXPECT_NEAR(Vector3::Distance(ours.playerWeaponManager->bulletTargetPoint,
                                  ray.origin() + ray.direction() * 60.0f),
                0.0f, 1e-3f);
}

// After our death the killer camera flies back, then follows the killer
// wherever it goes; the respawn gives the view back to first person.
TEST_F(CamerasTest, TheKillerCameraFollowsTheKiller) {
    Start(2);
    ThirdPerson(0);
    CharacterMotor& victim = *bed_->Ours(0);
    CharacterMotor& killer = *bed_->Ours(1);
    Place(0, Vector3(-6, 0, 0));
    bed_->On(1, [&] { killer.transform().SetPosition(Vector3(6, 0, 0)); });
    bed_->Step(20);
    bed_->On(1, [&] { bed_->CopyOf(1, 0)->ApplyDamage(1000.0f, killer.GetViewId()); });
    ASSERT_TRUE(bed_->StepUntil([&] { return !victim.IsAlive(); }, 60));
    KillerCamera& camera = *Killer(0);
    ASSERT_TRUE(bed_->StepUntil([&] { return camera.isActiveAndEnabled(); }, 10));
    EXPECT_FALSE(Fps(0)->isActiveAndEnabled());
    EXPECT_FALSE(Tps(0)->isActiveAndEnabled());
    EXPECT_EQ(camera.target.Get(), &bed_->CopyOf(0, 1)->transform());
    bed_->Step(30);  // the fly-back
    EXPECT_FALSE(camera.isFlyingBack);
    for (const Vector3 to : {Vector3(8, 0, 5), Vector3(2, 0, -9)}) {
        bed_->On(1, [&] { killer.transform().SetPosition(to); });
        bed_->Step(20);
        const Vector3 seen = bed_->CopyOf(0, 1)->transform().position();
        EXPECT_NEAR(Vector3::Distance(MainCamera(0).transform().position(),
                                      seen + KillerCamera::kFollowOffset),
                    0.0f, 0.01f);
    }

    bed_->On(0, [&] { Switcher(0).RespawnPlayer(); });
    bed_->Step(5);
    EXPECT_FALSE(camera.isActiveAndEnabled());
    EXPECT_TRUE(Fps(0)->isActiveAndEnabled());
    EXPECT_FALSE(victim.playerClothingManager->HeadContainer->gameObject().activeSelf())
        << "our head out of the first-person view";
    EXPECT_TRUE(victim.IsAlive());
}

TEST_F(CamerasTest, AfterASuicideTheKillerCameraStaysWhereTheFlyBackEnded) {
    Start();
    CharacterMotor& ours = *bed_->Ours(0);
    bed_->On(0, [&] { Switcher(0).ShowKillerCamera(&ours.transform()); });
    bed_->Step(30);
    const Vector3 ended = MainCamera(0).transform().position();
    EXPECT_TRUE(Killer(0)->isFlyingBack);
    Place(0, ours.transform().position() + Vector3(5, 0, 5));
    bed_->Step(10);
    EXPECT_EQ(MainCamera(0).transform().position(), ended);
}

// Our shots kick the camera, which settles back within half a second; with
// "CameraShakeEnabled" 0 shots do not move it, and switching the shake off
// removes a kick at once.
TEST_F(CamerasTest, CameraShakeKicksAndSettlesUnlessItIsOff) {
    Start();
    CameraShakeVrask& shake = *CameraShakeVrask::instance.Get(bed_->world(0));
    Transform& lens = MainCamera(0).transform();
    const Quaternion still = lens.localRotation();
    bed_->On(0, [&] { shake.AddRecoil(2.0f, 1.0f, 1.0f); });
    bed_->Step(2);
    EXPECT_GT(Quaternion::Angle(lens.localRotation(), still), 0.3f);
    bed_->Step(15);
    EXPECT_LT(Quaternion::Angle(lens.localRotation(), still), 0.05f);

    bed_->On(0, [&] { shake.AddRecoil(2.0f, 1.0f, 1.0f); });
    bed_->Step(2);
    shake.isEnabled = false;
    bed_->Step();
    EXPECT_LT(Quaternion::Angle(lens.localRotation(), still), 1e-3f);
    bed_->On(0, [&] { shake.AddRecoil(2.0f, 1.0f, 1.0f); });
    bed_->Step(2);
    EXPECT_LT(Quaternion::Angle(lens.localRotation(), still), 1e-3f);

    // The preference decides at the start of a match.
    ControlsBed off(1);
    off.On(0, [] { PlayerPrefs::SetInt(CameraShakeVrask::kEnabledKey, 0); });
    ASSERT_TRUE(off.Start());
    EXPECT_FALSE(CameraShakeVrask::instance.Get(off.world(0))->isEnabled);
}

// A video camera in the world takes the view with our whole character in
// sight; back on the main camera our head hides again in first person and
// stays in sight in third person. Only our own character's controller is the
// one the props reach.
TEST_F(CamerasTest, AWorldCameraTakesTheViewAndGivesItBack) {
    Start(2);
    CharacterMotor& ours = *bed_->Ours(0);
    GameObject& head = ours.playerClothingManager->HeadContainer->gameObject();
    GameObject& main = MainCamera(0);
    PlayerCameraController* controller = nullptr;
    Camera* video = nullptr;
    bed_->On(0, [&] {
        controller = PlayerCameraController::Get();
        GameObject& prop = bed_->world(0).CreateGameObject("VideoCamera");
        video = &prop.AddComponent<Camera>();
        prop.SetActive(false);
    });
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(&controller->gameObject(), &ours.gameObject());
    bed_->On(0, [&] { controller->SwitchToCamera(nullptr); });
    EXPECT_TRUE(main.activeSelf()) << "no camera, no switch";

    for (const bool third : {false, true}) {
        if (third)
            ThirdPerson(0);
        bed_->On(0, [&] { controller->SwitchToCamera(video); });
        bed_->Step();
        EXPECT_FALSE(main.activeSelf());
        EXPECT_TRUE(video->gameObject().activeSelf());
        EXPECT_TRUE(head.activeSelf()) << "our whole character in sight";
        bed_->On(0, [&] { controller->SwitchToMainCamera(); });
        bed_->Step(3);
        EXPECT_TRUE(main.activeSelf());
        EXPECT_FALSE(video->gameObject().activeSelf());
        EXPECT_EQ(controller->extraCamera.Get(), nullptr);
        EXPECT_EQ(head.activeSelf(), third);
        EXPECT_TRUE((third ? static_cast<BaseCamera*>(Tps(0)) : Fps(0))->isActiveAndEnabled());
    }
}

// Leaving the pause of a match's end gives the first-person view back to our
// character; a third-person view stays the only one on.
TEST_F(CamerasTest, LeavingThePauseGivesTheViewBack) {
    Start();
    CharacterMotor& ours = *bed_->Ours(0);
    bed_->On(0, [&] {
        Fps(0)->OnMatchTimeEnded();
        ours.EnterPauseMode();
    });
    bed_->Step();
    EXPECT_FALSE(Fps(0)->enabled());
    EXPECT_EQ(MainCamera(0).transform().parent(), nullptr);
    bed_->On(0, [&] { ours.LeavePauseMode(); });
    bed_->Step(3);
    EXPECT_TRUE(Fps(0)->isActiveAndEnabled());
    EXPECT_EQ(MainCamera(0).transform().parent(), &ours.GetAimPivot());

    ThirdPerson(0);
    bed_->On(0, [&] { ours.EnterPauseMode(); });
    bed_->Step();
    bed_->On(0, [&] { ours.LeavePauseMode(); });
    bed_->Step(3);
    EXPECT_TRUE(Tps(0)->isActiveAndEnabled());
    EXPECT_FALSE(Fps(0)->enabled());
}

}  // namespace
}  // namespace sk
