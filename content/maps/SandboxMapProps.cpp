/*
 * Furnishes a sandbox map's scene with usable props standing in a line, two moving ornaments and a
 * day and night cycle. AddObjects makes a root and a row transform, and one helper per prop hangs
 * its parts under that row, so each prop is laid out in coordinates of its own. Parts that a prop
 * moves or switches are created first, then handed by pointer to the component that operates them.
 * The cycle reads the scene's current sky and sun, so the arena must have set both before this
 * runs.
 */
#include "content/maps/SandboxMapProps.h"

#include <memory>
#include <string>

#include "content/models/StandInModels.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/media/Material.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/RenderSettings.h"
#include "platform/media/Texture2D.h"
#include "platform/media/VideoPlayer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/roomclient/NetworkView.h"
#include "sandbox/daynight/DayNightCycle.h"
#include "sandbox/decor/PingPongMovement.h"
#include "sandbox/decor/RotateObjectSync.h"
#include "sandbox/worldprops/BombTrigger.h"
#include "sandbox/worldprops/CameraTrigger.h"
#include "sandbox/worldprops/Door.h"
#include "sandbox/worldprops/ElevatorTrigger.h"
#include "sandbox/worldprops/LampTrigger.h"
#include "sandbox/worldprops/TVTrigger.h"
#include "sandbox/worldprops/TextureChangerTrigger.h"

namespace sk {

namespace {

// `at` is relative to the parent: with the row at x -19, a child at x 3 stands at world x -16.
GameObject& Child(Transform& parent, const std::string& name, Vector3 at) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetParent(&parent, false);
    go.transform().SetLocalPosition(at);
    return go;
}

// A solid box seen in `color`.
GameObject& Solid(Transform& parent, const std::string& name, Vector3 at, Vector3 size,
                  Color color) {
    // The collider and the visible box share one size and centre, so what blocks is what is seen.
    // `at` is the centre: a box 2.5 high needs y 1.25 to stand on the ground.
    GameObject& go = Child(parent, name, at);
    go.AddComponent<BoxCollider>().SetSize(size);
    StandInModels::AddBox(go, size, StandInModels::ColorMaterial(color));
    return go;
}

// The volume our character walks into to use a prop.
void Zone(GameObject& prop, Vector3 size, Vector3 center) {
    // The box is a trigger on the prop's own object: it reports overlaps without blocking, and the
    // solid parts keep their separate colliders on child objects.
    BoxCollider& zone = prop.AddComponent<BoxCollider>();
    zone.SetSize(size);
    zone.SetCenter(center);
    zone.SetIsTrigger(true);
}

void AddDoor(Transform& row) {
    GameObject& frame = Child(row, "Door", {0, 0, SandboxMapProps::kDoorZ});
    // Posts 0.2 thick at z -0.8 and 0.8 have their inner faces at -0.7 and 0.7, which leaves an
    // opening of 1.4.
    Solid(frame.transform(), "DoorPostLeft", {0, 1.25f, -0.8f}, {0.2f, 2.5f, 0.2f},
          Color(0.35f, 0.25f, 0.15f));
    Solid(frame.transform(), "DoorPostRight", {0, 1.25f, 0.8f}, {0.2f, 2.5f, 0.2f},
          Color(0.35f, 0.25f, 0.15f));
    // The leaf turns about its hinge at one post.
    GameObject& pivot = Child(frame.transform(), "DoorPivot", {0, 0, -0.7f});
    // The leaf is 1.4 long and centred 0.7 from the pivot, so one edge lies on the hinge at z -0.7
    // and the other reaches 0.7. Moving the pivot without this offset would make the leaf turn
    // about the wrong line.
    Solid(pivot.transform(), "DoorLeaf", {0, 1.1f, 0.7f}, {0.1f, 2.2f, 1.4f},
          Color(0.6f, 0.4f, 0.2f));
    // The volume reaches 2 metres to both sides of the door along x, so it can be used from either
    // side.
    Zone(frame, {4, 3, 3}, {0, 1.5f, 0});
    frame.AddComponent<Door>().doorPivot = &pivot.transform();
}

// Unlike the door or the television, the lamp gets no trigger box here; its reach is the radius
// given to LampTrigger.
void AddLamp(Transform& row) {
    GameObject& lamp = Child(row, "Lamp", {0, 0, SandboxMapProps::kLampZ});
    Solid(lamp.transform(), "LampPost", {0, 1.2f, 0}, {0.15f, 2.4f, 0.15f},
          Color(0.2f, 0.2f, 0.22f));
    GameObject& bulb = Child(lamp.transform(), "Bulb", {0, 2.5f, 0});
    StandInModels::AddBox(bulb, {0.4f, 0.4f, 0.4f},
                          StandInModels::ColorMaterial(Color(1.0f, 0.9f, 0.6f)));
    // The light sits on the bulb, a child, while the trigger sits on the lamp itself, so switching
    // the light leaves the trigger alone.
    Light& light = bulb.AddComponent<Light>();
    light.SetType(LightType::Point);
    light.SetColor(Color(1.0f, 0.85f, 0.6f));
    light.SetIntensity(1.5f);
    light.SetRange(8);
    LampTrigger& trigger = lamp.AddComponent<LampTrigger>();
    trigger.targetLight = &light;
    trigger.triggerRadius = 2.5f;
}

void AddTelevision(Transform& row) {
    GameObject& tv = Child(row, "Television", {0, 0, SandboxMapProps::kTvZ});
    Solid(tv.transform(), "TvStand", {0, 0.5f, 0}, {0.6f, 1, 1.2f}, Color(0.25f, 0.2f, 0.18f));
    GameObject& screen = Solid(tv.transform(), "TvScreen", {0, 1.5f, 0}, {0.15f, 1, 1.6f},
                               Color(0.05f, 0.05f, 0.08f));
    Zone(tv, {4, 3, 3}, {0, 1.5f, 0});
    TVTrigger& trigger = tv.AddComponent<TVTrigger>();
    // The player is added to the screen's object, not to the television's, which carries the zone
    // and the trigger.
    trigger.videoPlayer = &screen.AddComponent<VideoPlayer>();
    trigger.channels = {VideoClip("news", 60), VideoClip("cartoons", 60), VideoClip("weather", 60)};
}

void AddLift(Transform& row) {
    Transform& base = Child(row, "LiftShaft", {0, 0, SandboxMapProps::kLiftZ}).transform();
    // The two stops are siblings of the platform, not its children; as children they would move
    // along with it and never be reached.
    Transform& down = Child(base, "LiftDown", {0, 0.15f, 0}).transform();
    Transform& up = Child(base, "LiftUp", {0, 5, 0}).transform();
    // The landing spans x -3.5 to -1.5 and the platform -1.5 to 1.5, so their edges meet. At the
    // upper stop the floor's top is at 5.15, a step of 0.25 above the landing's top at 4.9.
    Solid(base, "LiftLanding", {-2.5f, 4.75f, 0}, {2, 0.3f, 3}, Color(0.5f, 0.5f, 0.55f));
    // The zone rides with the platform, so the button stays while aboard.
    GameObject& platform = Child(base, "LiftPlatform", {0, 0.15f, 0});
    Solid(platform.transform(), "LiftFloor", {0, 0, 0}, {3, 0.3f, 3}, Color(0.7f, 0.6f, 0.2f));
    // The floor's top is 0.15 above the platform's origin, and the zone starts there: 1.4 - 2.5 /
    // 2 = 0.15.
    Zone(platform, {3, 2.5f, 3}, {0, 1.4f, 0});
    ElevatorTrigger& lift = platform.AddComponent<ElevatorTrigger>();
    lift.platform = &platform.transform();
    lift.upPoint = &up;
    lift.downPoint = &down;
}

// Paints diagonal bands two pixels wide: x + y of 0 or 1 gives `a`, 2 or 3 gives `b`, 4 or 5 gives
// `a` again. The name is how a test tells which texture is shown.
std::shared_ptr<Texture2D> Stripes(const std::string& name, Color a, Color b) {
    auto texture = std::make_shared<Texture2D>(8, 8);
    texture->SetName(name);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            texture->SetPixel(x, y, (x + y) / 2 % 2 == 0 ? a : b);
    }
    // Pixels are written first and applied once, after the loops.
    texture->Apply();
    return texture;
}

void AddTextureWall(Transform& row) {
    GameObject& wall = Child(row, "PaintedWall", {0, 0, SandboxMapProps::kWallZ});
    GameObject& face =
        Solid(wall.transform(), "WallFace", {-0.5f, 1.5f, 0}, {0.3f, 3, 3}, Color(1, 1, 1));
    // Every client builds this wall with the same fixed id, which is how the view is found in each
    // world. No other view in the scene may use it.
    wall.AddComponent<NetworkView>().SetViewId(SandboxMapProps::kTextureWallViewId);
    // The zone covers x -0.5 to 2.5, the side facing the middle of the map.
    Zone(wall, {3, 3, 3.5f}, {1, 1.5f, 0});
    TextureChangerTrigger& changer = wall.AddComponent<TextureChangerTrigger>();
    // The scene is not active yet while it is built: inactive children count.
    for (MeshRenderer* renderer : face.GetComponentsInChildren<MeshRenderer>(true))
        changer.targetRenderers.push_back(renderer);
    // The order matters: the list is addressed by index, and one use moves from index 0 to index
    // 1, "tiles".
    changer.textures = {Stripes("bricks", Color(0.7f, 0.3f, 0.2f), Color(0.8f, 0.8f, 0.75f)),
                        Stripes("tiles", Color(0.2f, 0.5f, 0.8f), Color(0.9f, 0.9f, 0.9f)),
                        Stripes("moss", Color(0.2f, 0.5f, 0.2f), Color(0.4f, 0.35f, 0.2f))};
}

void AddSecurityCamera(Transform& row) {
    GameObject& post = Child(row, "SecurityCamera", {0, 0, SandboxMapProps::kCameraZ});
    Solid(post.transform(), "CameraPost", {0, 1, 0}, {0.2f, 2, 0.2f}, Color(0.3f, 0.3f, 0.3f));
    // High over the row, looking at the middle of the map.
    GameObject& eye = Child(post.transform(), "CameraEye", {0, 6, 0});
    // The aim is worked out from where the eye stands now, so its parents and its own position
    // must be set before this.
    eye.transform().LookAt(Vector3(0, 0, 0));
    Camera& camera = eye.AddComponent<Camera>();
    // The camera starts switched off with its object, so it does not draw over the player's view.
    // The trigger is on the post, which stays active.
    eye.SetActive(false);
    Zone(post, {3, 3, 3}, {0, 1.5f, 0});
    post.AddComponent<CameraTrigger>().videoCamera = &camera;
}

void AddBomb(Transform& row) {
    // Half of the 0.6 box is 0.3, so it rests on the ground; the zone, centred 1.2 higher at 1.5,
    // then spans 0 to 3.
    GameObject& bomb = Child(row, "Bomb", {0, 0.3f, SandboxMapProps::kBombZ});
    StandInModels::AddBox(bomb, {0.6f, 0.6f, 0.6f},
                          StandInModels::ColorMaterial(Color(0.15f, 0.15f, 0.15f)));
    Zone(bomb, {3, 3, 3}, {0, 1.2f, 0});
    bomb.AddComponent<BombTrigger>();
}

void AddOrnaments(Transform& row) {
    // z -12.5 is midway between the door and the lamp, and 12.5 midway between the camera and the
    // bomb; x 3 keeps both ornaments out of the 2 metre reach of the door's zone.
    GameObject& spinner = Child(row, "Spinner", {3, 1.5f, -12.5f});
    StandInModels::AddBox(spinner, {0.2f, 1, 1},
                          StandInModels::ColorMaterial(Color(0.9f, 0.7f, 0.1f)));
    spinner.AddComponent<RotateObjectSync>();
    GameObject& bobber = Child(row, "Bobber", {3, 1.5f, 12.5f});
    StandInModels::AddBox(bobber, {0.6f, 0.6f, 0.6f},
                          StandInModels::ColorMaterial(Color(0.3f, 0.8f, 0.9f)));
    PingPongMovement& bob = bobber.AddComponent<PingPongMovement>();
    bob.distance = 0.4f;
    bob.speed = 1.5f;
}

// The day over the map's own sky: the night is the same sky darkened.
void AddDayAndNight() {
    // Without a sky or a sun there is nothing to turn, so no cycle is made and the props stand
    // alone.
    std::shared_ptr<Material> day = RenderSettings::skybox();
    Light* sun = RenderSettings::sun();
    if (day == nullptr || sun == nullptr)
        return;
    // The night is a copy, so darkening its colours leaves the shared day material as it was.
    auto night = std::make_shared<Material>(*day);
    night->SetName("NightSky");
    night->SetColor("_SkyTint", Color(0.03f, 0.04f, 0.1f));
    night->SetColor("_HorizonColor", Color(0.08f, 0.09f, 0.16f));
    night->SetColor("_GroundColor", Color(0.05f, 0.05f, 0.06f));
    DayNightCycle& cycle = GameObject::Create("DayNightCycle").AddComponent<DayNightCycle>();
    cycle.sun = sun;
    cycle.daySkybox = day;
    cycle.nightSkybox = night;
    // The curve runs over 0 to 1 with its peak in the middle, and both ends are 0.05, so the
    // brightness does not jump when the day wraps.
    cycle.sunIntensity =
        AnimationCurve({{0.0f, 0.05f}, {0.25f, 0.4f}, {0.5f, 1.0f}, {0.75f, 0.4f}, {1.0f, 0.05f}});
}

}  // namespace

void SandboxMapProps::AddObjects(World&) {
    GameObject& root = GameObject::Create(kRoot);
    Transform& row = Child(root.transform(), "PropRow", {kRowX, 0, 0}).transform();
    AddDoor(row);
    AddLamp(row);
    AddTelevision(row);
    AddLift(row);
    AddTextureWall(row);
    AddSecurityCamera(row);
    AddBomb(row);
    AddOrnaments(row);
    AddDayAndNight();
}

}  // namespace sk
