#include "content/modes/ModeContent.h"

#include <mutex>

#include "content/maps/MapSceneBuilder.h"
#include "content/models/StandInModels.h"
#include "match/modes/CaptureFlagModeManager.h"
#include "match/modes/ClassicModeController.h"
#include "match/modes/Flag.h"
#include "match/modes/FlagPoint.h"
#include "match/modes/SniperAndKnivesModeManager.h"
#include "match/modes/WingmanModeController.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {

namespace {

// The view and its id are in place before T is added, so T joins an object that already has its
// network identity.
template <class T>
T& AddNetworked(World& world, const char* name, std::int32_t viewId) {
    GameObject& object = world.CreateGameObject(name);
    object.AddComponent<NetworkView>().SetViewId(viewId);
    return object.AddComponent<T>();
}

// Half the side of the map's square ground.
float GroundHalf(World& world) {
    constexpr float kSmallestMapHalf = 25.0f;
    const GameObject* ground = world.Find("Ground");
    const BoxCollider* box = ground != nullptr ? ground->GetComponent<BoxCollider>() : nullptr;
    // A ground box 60 wide gives 30. Without a ground object or its box, the smallest map's half
    // is used, so that bases stay within any map.
    return box != nullptr ? box->size().x * 0.5f : kSmallestMapHalf;
}

MeshRenderer* RendererOf(GameObject& shape) {
    return shape.GetComponent<MeshRenderer>();
}

// A team's base: a tall trigger (a carried flag rides above its carrier)
// over a pad that takes the team's colour.
void AddFlagPoint(World& world, TeamID team, Vector3 at) {
    GameObject& object =
        world.CreateGameObject(team == TeamID::TeamA ? "FlagPointA" : "FlagPointB");
    object.SetTag(FlagPoint::kTag);
    object.transform().SetPosition(at);
    BoxCollider& trigger = object.AddComponent<BoxCollider>();
    trigger.SetSize(ModeContent::kFlagPointSize);
    // Raised by half its height so that the trigger stands on `at` instead of being half below it.
    trigger.SetCenter(Vector3(0, ModeContent::kFlagPointSize.y * 0.5f, 0));
    trigger.SetIsTrigger(true);
    // The pad is 0.05 thick and centred at 0.03, so it spans 0.005 to 0.055 above the base. The
    // small gap keeps its underside off the ground surface.
    GameObject& pad = StandInModels::AddBox(
        object, Vector3(ModeContent::kFlagPointSize.x, 0.05f, ModeContent::kFlagPointSize.z),
        StandInModels::ColorMaterial(Color(0.5f, 0.5f, 0.5f, 1)), Vector3(0, 0.03f, 0));
    FlagPoint& point = object.AddComponent<FlagPoint>();
    point.team = team;
    point.parentTeamBase = team;
    point.meshRenderer = RendererOf(pad);
}

// A team's flag at its base: a kinematic body without gravity, a touch
// trigger, a solid pole that goes once the flag is first taken, and a cloth
// in the team's colour.
void AddFlag(World& world, TeamID team, Vector3 at, std::int32_t viewId) {
    const bool a = team == TeamID::TeamA;
    // A separate object that marks the base. The flag moves when carried, so its starting place
    // cannot be its own transform.
    GameObject& home = world.CreateGameObject(a ? "FlagHomeA" : "FlagHomeB");
    home.transform().SetPosition(at);
    GameObject& object = world.CreateGameObject(a ? "FlagA" : "FlagB");
    object.transform().SetPosition(at);
    object.AddComponent<NetworkView>().SetViewId(viewId);
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    SphereCollider& touch = object.AddComponent<SphereCollider>();
    touch.SetRadius(ModeContent::kFlagTouchRadius);
    touch.SetCenter(Vector3(0, 0.5f, 0));
    touch.SetIsTrigger(true);
    // Spans 0 to 2 in height like the visible pole, but is 0.2 wide instead of 0.08. It is not a
    // trigger, unlike the touch sphere.
    BoxCollider& pole = object.AddComponent<BoxCollider>();
    pole.SetSize(Vector3(0.2f, 2, 0.2f));
    pole.SetCenter(Vector3(0, 1, 0));
    StandInModels::AddBox(object, Vector3(0.08f, 2, 0.08f),
                          StandInModels::ColorMaterial(Color(0.8f, 0.8f, 0.8f, 1)),
                          Vector3(0, 1, 0));
    // Reaches from 0.02 to 0.82 sideways, so its edge starts inside the pole, and from 1.45 to
    // 1.95 in height, just below the pole's top at 2.
    GameObject& cloth = StandInModels::AddBox(object, Vector3(0.8f, 0.5f, 0.05f),
                                              StandInModels::ColorMaterial(Color(1, 1, 1, 1)),
                                              Vector3(0.42f, 1.7f, 0));
    Flag& flag = object.AddComponent<Flag>();
    flag.myTeam = team;
    // A plain pointer into the home object, which must exist for as long as the flag uses it.
    flag.initPos = &home.transform();
    // The pole and not the touch sphere, which has to go on detecting players after the pole is
    // gone.
    flag.hardCollider = &pole;
    flag.meshRenderer = RendererOf(cloth);
}

void AddCaptureTheFlag(World& world) {
    AddNetworked<CaptureFlagModeManager>(world, ModeContent::kCaptureFlagObject,
                                         CaptureFlagModeManager::kViewId);
    // Each base stands in front of its team's spawn row (team A to the south).
    const float z = GroundHalf(world) - ModeContent::kFlagBaseInset;
    AddFlagPoint(world, TeamID::TeamA, Vector3(0, 0, -z));
    AddFlagPoint(world, TeamID::TeamB, Vector3(0, 0, z));
    AddFlag(world, TeamID::TeamA, Vector3(0, 0, -z), ModeContent::kFlagAViewId);
    AddFlag(world, TeamID::TeamB, Vector3(0, 0, z), ModeContent::kFlagBViewId);
}

}  // namespace

// Modes without a case add nothing. Both sniper and knife modes share one manager, which gets no
// NetworkView here, unlike the other managers.
void ModeContent::AddObjects(World& world) {
    switch (*MultiplayerController::gameType) {
        case GameMode::Classic:
            AddNetworked<ClassicModeController>(world, kClassicObject,
                                                ClassicModeController::kViewId);
            break;
        case GameMode::Duels:
            AddNetworked<WingmanModeController>(world, kWingmanObject,
                                                WingmanModeController::kViewId);
            break;
        case GameMode::CaptureFlag:
            AddCaptureTheFlag(world);
            break;
        case GameMode::SniperFight:
        case GameMode::OnlyKnifes:
            world.CreateGameObject(kSniperAndKnivesObject)
                .AddComponent<SniperAndKnivesModeManager>();
            break;
        default:
            break;
    }
}

void ModeContent::RegisterMapPart() {
    // Makes registration a single call to AddPart however often this runs, even from several
    // threads at once.
    static std::once_flag once;
    std::call_once(once, [] { MapSceneBuilder::AddPart("Modes", &ModeContent::AddObjects); });
}

}  // namespace sk
