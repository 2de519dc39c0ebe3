#include "content/vehicles/CarTemplates.h"

#include <algorithm>
#include <mutex>

#include "character/damage/DamageReciver2.h"
#include "content/catalogue/CatalogueContent.h"
#include "content/models/StandInModels.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Light.h"
#include "platform/media/MeshFilter.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/PrimitiveMeshes.h"
#include "platform/media/Projector.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehiclePhysics.h"
#include "platform/roomclient/NetworkView.h"
#include "vehicles/base/SmoothMove.h"
#include "vehicles/cars/CarCloneAssist.h"
#include "vehicles/cars/CarController.h"
#include "vehicles/cars/CarWheel.h"

namespace sk {

namespace {

// Bullets and casts pass the entry zone.
constexpr int kIgnoreRaycastLayer = 2;
// Suspension travel at rest above the wheel's centre.
constexpr float kSuspensionRest = 0.3f;
// The suspension starts this far above the modelled wheel centre. At its rest length of 0.3 the
// wheel sits 0.08 below its modelled place, and it is back there once the spring is pressed in by
// 0.08.
constexpr float kConnectionAboveWheel = 0.22f;

GameObject& Child(Transform& parent, const std::string& name, Vector3 at = {}) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&parent, false);
    child.transform().SetLocalPosition(at);
    return child;
}

// Starts silent; whoever holds the returned source plays it.
AudioSource& Sound(Transform& parent, const std::string& name, const std::string& clip,
                   float length) {
    AudioSource& source = Child(parent, name).AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetSpatialBlend(1.0f);
    source.SetClip(AudioClip(clip, length));
    return source;
}

// The bounds of the stand-in's shapes other than the wheels, in the root's
// space: the body's collider.
struct ShapeBounds {
    // Starts inside out, so the first shape replaces both corners. Min and max change on all axes
    // together, which is why empty() can look at x alone.
    Vector3 min{1e9f, 1e9f, 1e9f};
    Vector3 max{-1e9f, -1e9f, -1e9f};
    bool empty() const { return min.x > max.x; }
};

// Adds up positions two levels deep, bone then shape, and takes a shape's scale as its full size.
// Turns and bone scales are not counted. A shape at height 0.2 under a bone at 0.6, with a
// vertical scale of 0.5, spans 0.55 to 1.05.
ShapeBounds BodyBounds(const Transform& model) {
    ShapeBounds b;
    for (const Transform* bone : model.children()) {
        // Broader than the "Wheel_" test in Build: a bone named "WheelArch" would be left out of
        // the body and not be mounted either.
        if (bone->gameObject().name().rfind("Wheel", 0) == 0)
            continue;
        for (const Transform* shape : bone->children()) {
            const Vector3 c = shape->localPosition() + bone->localPosition();
            const Vector3 half = shape->localScale() * 0.5f;
            b.min = Vector3::Min(b.min, c - half);
            b.max = Vector3::Max(b.max, c + half);
        }
    }
    return b;
}

// A wheel bone becomes a wheel pivot: under it the physics wheel, under that
// the rim, which takes the stand-in's shape (replaced by the wheel model when
// a copy is made).
Transform& MountWheel(Transform& bone, int index, bool leftSide) {
    // Must be read before the physics wheel is added, because that wheel then takes over as child
    // 0.
    Transform* shape = bone.childCount() > 0 ? bone.GetChild(0) : nullptr;
    GameObject& wheel = Child(bone, "WheelCollider");
    wheel.transform().SetAsFirstSibling();
    wheel.AddComponent<CarWheel>().index = index;
    GameObject& rim = Child(wheel.transform(), "rim");
    // The wheel model's forward axis is its axle: out of each side, so that
    // the models of both sides roll the same way for opposite turns.
    rim.transform().SetLocalEulerAngles(Vector3(0, leftSide ? -90.0f : 90.0f, 0));
    // Keeps the world pose, so the shape stays where the model had it although the rim is turned
    // by 90 degrees.
    if (shape != nullptr)
        shape->SetParent(&rim.transform(), true);
    return bone;
}

// Places everything from the body's box, with +z as the front, and hands each part to the
// controller. The box is taken to be centred on x, since only max.x is used for both lamps.
void AddEffects(GameObject& root, CarController& car, const ShapeBounds& body) {
    Transform& top = root.transform();
    const float front = body.max.z;
    const float back = body.min.z;
    const float up = body.max.y;
    car.FumePivot = &Child(top, "FumePivot", Vector3(0, up, front * 0.7f)).transform();
    car.hudPivot = &Child(top, "HudPivot", Vector3(0, up + 0.8f, 0)).transform();

    GameObject& shadow = Child(top, "ShadowProjector", Vector3(0, up + 2.0f, 0));
    // Turned to face straight down from two units above the roof.
    shadow.transform().SetLocalEulerAngles(Vector3(90, 0, 0));
    Projector& projector = shadow.AddComponent<Projector>();
    projector.SetOrthographic(true);
    // Grows with the body's length: 4 units give 2.4. The floor of 1 keeps the size from falling
    // below 0.6.
    projector.SetOrthographicSize(std::max(body.max.z - body.min.z, 1.0f) * 0.6f);
    projector.SetMaterial(StandInModels::ColorMaterial(Color(0, 0, 0, 0.45f)));
    car.shadowProjector = &projector;

    for (float side : {-1.0f, 1.0f}) {
        GameObject& lamp = Child(top, side < 0 ? "HeadlightL" : "HeadlightR",
                                 Vector3(side * (body.max.x - 0.25f), up - 0.2f, front));
        Light& light = lamp.AddComponent<Light>();
        light.SetType(LightType::Spot);
        light.SetColor(Color(1, 0.95f, 0.8f, 1));
        light.SetIntensity(1.5f);
        light.SetRange(25.0f);
        light.SetSpotAngle(60.0f);
        // The lamps start switched off; the controller holds them in headlights, left one first.
        lamp.SetActive(false);
        car.headlights.push_back(&lamp);
    }

    GameObject& boost = Child(top, "BoostEffect", Vector3(0, up * 0.6f, back));
    ParticleSystem& flame = boost.AddComponent<ParticleSystem>();
    flame.main().loop = true;
    // Both particle systems loop but wait to be played, so a new car shows neither flame nor
    // smoke.
    flame.main().playOnAwake = false;
    flame.main().startLifetime = 0.4f;
    flame.emission().rateOverTime = 40.0f;
    car.boostEffect = &flame;
    GameObject& exhaust = Child(top, "Exhaust", Vector3(0.3f, up * 0.4f, back));
    ParticleSystem& smoke = exhaust.AddComponent<ParticleSystem>();
    smoke.main().loop = true;
    smoke.main().playOnAwake = false;
    smoke.main().startLifetime = 0.8f;
    smoke.emission().rateOverTime = 25.0f;
    car.boostEffects.push_back(&smoke);
    car.boostAudioSource = &Sound(top, "BoostSound", "boost", 2.0f);
    car.hornAudioSource = &Sound(top, "HornSound", "horn", 1.0f);
}

}  // namespace

// Rows fill Record by position, and neighbouring numbers such as mass and torque would swap
// without a compile error. Empty braces leave the camera settings at their defaults.
const std::vector<CarTemplates::Record>& CarTemplates::Records() {
    using V = VehicleType;
    using W = WheelType;
    // The sandbox's vehicles follow the catalogue's.
    static const std::vector<Record> kRecords{
        // id, kind, hit points, top speed, mass, engine, wheels, width, experience,
        // camera height and distance
        {"sedan", V::Car, 300, 30, 1200, 2400, W::Wheel1, 0.24f, 10, {}},
        {"pickup", V::Car, 420, 27, 1600, 3200, W::Wheel2, 0.3f, 15, {3.3f, 8}},
        {"monster_truck", V::Car, 600, 24, 1800, 4400, W::WheelMonster, 0.5f, 25, {4.2f, 9.5f}},
        {"motorbike", V::Moto, 160, 34, 300, 700, W::BikeW1, 0.12f, 10, {2.2f, 5.4f}},
        {"sandbox_sedan", V::Car, 300, 30, 1200, 2400, W::Wheel1, 0.24f, 10, {}},
        {"sandbox_kart", V::Car, 150, 22, 250, 700, W::WheelStockCar, 0.18f, 5, {1.8f, 4.6f}},
        {"bicycle", V::Moto, 80, 12, 90, 160, W::BikeW1, 0.05f, 5, {2, 4.8f}},
    };
    return kRecords;
}

// Returns null for an unknown id. Otherwise the pointer goes into the static table, which doesn't
// change, so it stays valid as long as the program runs.
const CarTemplates::Record* CarTemplates::Find(std::string_view id) {
    for (const Record& record : Records()) {
        if (record.id == id)
            return &record;
    }
    return nullptr;
}

// Keeps the catalogue's order and passes over vehicles without a record. If the catalogue fails to
// load the list is empty, and no car is registered.
std::vector<std::string> CarTemplates::CatalogueCarIds() {
    std::vector<std::string> ids;
    const CatalogueContent::Result catalogue = CatalogueContent::LoadBuiltin();
    if (!catalogue.ok())
        return ids;
    for (const CatalogueContent::Item& item : catalogue.data->vehicles) {
        if (Find(item.id) != nullptr)
            ids.push_back(item.id);
    }
    return ids;
}

std::string CarTemplates::TemplateName(std::string_view id) {
    return CatalogueContent::DefaultTemplateName("Vehicle", id);
}

void CarTemplates::Build(GameObject& root, std::string_view id) {
    const Record* record = Find(id);
    if (record == nullptr)
        return;
    Transform& top = root.transform();
    root.AddComponent<NetworkView>();
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetMass(record->mass);
    body.SetAngularDrag(0.5f);
    BoxCollider& box = root.AddComponent<BoxCollider>();
    VehiclePhysics& physics = root.AddComponent<VehiclePhysics>();
    physics.SetMotorTorque(record->motorTorque);
    // Both brakes follow from the engine: the sedan's 2400 gives 1440 for the foot brake and 1920
    // for the hand brake.
    physics.SetBrakeTorque(record->motorTorque * 0.6f);
    physics.SetHandBrakeTorque(record->motorTorque * 0.8f);
    root.AddComponent<DamageReciver2>();
    root.AddComponent<SmoothMove>();
    CarCloneAssist& assist = root.AddComponent<CarCloneAssist>();
    // MotoController is a CarController, so the rest of the setup works through the base reference
    // for both kinds.
    CarController& car = record->type == VehicleType::Moto ? root.AddComponent<MotoController>()
                                                           : root.AddComponent<CarController>();
    car.vehicleType = record->type;
    car.maxHP = record->maxHP;
    car.expPoints = record->expPoints;
    car.carInfo.id = record->id;
    car.carInfo.name = record->id;
    car.carInfo.maxSpeed = record->maxSpeed;
    car.carInfo.power = record->motorTorque;
    car.carInfo.wheelType = record->wheelType;
    car.carInfo.wheelWidth = record->wheelWidth;
    car.camFollowSettings = record->camera;
    car.vp = &physics;
    car.cloneAssist = &assist;
    car.carBody = &body;
    // Car and assist point at each other, so this link can be made only once both exist.
    assist.car = &car;

    GameObject* model = StandInModels::AttachForItem(root, record->id);
    // Without a model the root stands in for it. Build has added no children to it yet, so on an
    // empty root the searches below find no wheels and no seat and the fallbacks apply.
    Transform* modelRoot = model != nullptr ? &model->transform() : &top;
    const ShapeBounds bounds = model != nullptr ? BodyBounds(*modelRoot) : ShapeBounds{};
    if (!bounds.empty()) {
        box.SetSize(bounds.max - bounds.min);
        box.SetCenter((bounds.max + bounds.min) * 0.5f);
    }

    // Wheels: front ones steer, back ones drive and take the hand brake; a
    // two-wheeler's single wheels sit on its middle line.
    struct Mount {
        Transform* bone;
        bool front;
    };
    std::vector<Mount> mounts;
    for (Transform* bone : modelRoot->children()) {
        const std::string& name = bone->gameObject().name();
        // The letter after the underscore decides the axle: "Wheel_FL" is a front wheel, and
        // anything but F counts as back.
        if (name.rfind("Wheel_", 0) == 0)
            mounts.push_back({bone, name.size() > 6 && name[6] == 'F'});
    }
    // Front wheels go first, but within an axle the model's own order is kept, because the left
    // and right sides are worked out from it.
    std::stable_partition(mounts.begin(), mounts.end(), [](const Mount& m) { return m.front; });
    // Ends up as the last mounted wheel's radius, or 0.35 when there are no wheels; the supports
    // and the wheel pivot use it.
    float radius = 0.35f;
    int index = 0;
    for (const Mount& mount : mounts) {
        const Transform* shape = mount.bone->childCount() > 0 ? mount.bone->GetChild(0) : nullptr;
        // The shape's x scale is the wheel's diameter, so 0.7 gives 0.35. It has to be read here,
        // before MountWheel moves the shape to the rim.
        const float r = shape != nullptr ? shape->localScale().x * 0.5f : 0.35f;
        radius = r;
        const Vector3 at = mount.bone->localPosition();
        WheelSettings w;
        w.connectionPoint = Vector3(at.x, at.y + kConnectionAboveWheel, at.z);
        w.radius = r;
        w.suspensionRestLength = kSuspensionRest;
        w.steers = mount.front;
        // On a car this is true for front wheels as well, so all of its wheels drive; on a
        // two-wheeler only the back one does.
        w.driven = !mount.front || record->type == VehicleType::Car;
        w.handBrake = !mount.front;
        w.frictionSlip = record->type == VehicleType::Moto ? 14.0f : 10.5f;
        // Two-wheelers would fall over: no roll from the wheels.
        w.rollInfluence = record->type == VehicleType::Moto ? 0.0f : 0.1f;
        // Added in the same order as index counts up, so a CarWheel's index is also its place
        // among the physics wheels.
        physics.AddWheel(w);
        std::vector<Handle<Transform>>& pivots =
            mount.front ? car.FrontWheelPivots : car.BackWheelPivots;
        // Even places of each list are on the left (the models turn the
        // other way round, CarCloneAssist).
        pivots.push_back(&MountWheel(*mount.bone, index++, pivots.size() % 2 == 0));
    }
    if (record->type == VehicleType::Moto) {
        // A two-wheeler would fall over: two wheels nobody sees hold it up.
        for (float side : {-1.0f, 1.0f}) {
            WheelSettings w;
            w.connectionPoint = Vector3(side * 0.45f, radius + kConnectionAboveWheel, 0);
            w.radius = radius;
            w.suspensionRestLength = kSuspensionRest;
            w.rollInfluence = 0.0f;
            physics.AddWheel(w);
        }
    }

    Transform* seatBone = modelRoot->Find("Seat");
    car.PlayerPlacePivot =
        &Child(top, kSeat, seatBone != nullptr ? seatBone->localPosition() : Vector3(0, 1, 0))
             .transform();
    assist.wheelPivot = &Child(top, "WheelPivot", Vector3(0, radius, 0)).transform();
    assist.engineAudioSource = &Sound(top, "EngineSound", "engine_" + record->id, 2.0f);
    // With no measured body, a box 2 wide, 1.2 high and 4 long places the effects.
    AddEffects(root, car, bounds.empty() ? ShapeBounds{{-1, 0, -2}, {1, 1.2f, 2}} : bounds);

    GameObject& zone = Child(top, kEntryZone);
    zone.SetTag(record->type == VehicleType::Moto ? "MotoSensTrigger" : "CarSensTrigger");
    zone.SetLayer(kIgnoreRaycastLayer);
    BoxCollider& trigger = zone.AddComponent<BoxCollider>();
    trigger.SetIsTrigger(true);
    // Read from the finished collider, so this has to follow its sizing. A body of 1.8 by 1.4 by
    // 4.4 gets a zone of 4.2 by 2.0 by 6.0, which reaches 1.2 out on either side.
    trigger.SetSize(box.size() + Vector3(2.4f, 0.6f, 1.6f));
    trigger.SetCenter(box.center());
}

// The type isn't used, so every wheel type gets the same look.
void CarTemplates::BuildWheel(GameObject& root, WheelType type) {
    (void)type;
    // A unit wheel whose axle is its forward axis; the car scales it to its
    // tire's diameter and width.
    GameObject& tire = Child(root.transform(), "Tire");
    // The cylinder's long axis is y; the quarter turn lays it along z, the axle.
    tire.transform().SetLocalEulerAngles(Vector3(90, 0, 0));
    tire.AddComponent<MeshFilter>().SetMeshName(std::string(PrimitiveMeshes::kCylinder));
    MeshRenderer& renderer = tire.AddComponent<MeshRenderer>();
    renderer.SetMeshName(std::string(PrimitiveMeshes::kCylinder));
    renderer.SetSharedMaterial(StandInModels::ColorMaterial(Color(0.08f, 0.08f, 0.08f, 1)));
    GameObject& hub = Child(root.transform(), "Hub");
    hub.transform().SetLocalEulerAngles(Vector3(90, 0, 0));
    // Scaled before the turn, so y is the width: 1.04 lets the hub stand out 2 percent past each
    // face of the tire instead of being buried in it.
    hub.transform().SetLocalScale(Vector3(0.55f, 1.04f, 0.55f));
    hub.AddComponent<MeshFilter>().SetMeshName(std::string(PrimitiveMeshes::kCylinder));
    MeshRenderer& hubRenderer = hub.AddComponent<MeshRenderer>();
    hubRenderer.SetMeshName(std::string(PrimitiveMeshes::kCylinder));
    hubRenderer.SetSharedMaterial(StandInModels::ColorMaterial(Color(0.55f, 0.57f, 0.6f, 1)));
}

namespace {

// Passes name and builder pairs to `add`, the cars first and then the wheels. If the catalogue
// can't be loaded, neither part adds anything.
template <class Add>
void ForEachBuilder(Add&& add) {
    for (const std::string& id : CarTemplates::CatalogueCarIds())
        add(CarTemplates::TemplateName(id),
            [id](GameObject& root) { CarTemplates::Build(root, id); });
    const CatalogueContent::Result catalogue = CatalogueContent::LoadBuiltin();
    if (!catalogue.ok())
        return;
    for (const CatalogueContent::Wheel& wheel : catalogue.data->wheels) {
        // Copied out so that the builder holds no reference into the catalogue, which is freed on
        // return.
        const WheelType type = wheel.type;
        add(wheel.templateName, [type](GameObject& root) { CarTemplates::BuildWheel(root, type); });
    }
}

}  // namespace

// Runs once per process. A first call that finds no catalogue still counts, so later calls don't
// try again.
void CarTemplates::RegisterAll() {
    static std::once_flag once;
    std::call_once(once, [] {
        ForEachBuilder([](std::string name, TemplateLibrary::Builder builder) {
            TemplateLibrary::RegisterBuilder(std::move(name), std::move(builder));
        });
    });
}

// Loads the catalogue afresh on each call and leaves the process-wide builders alone.
void CarTemplates::AddTo(TemplateLibrary& templates) {
    ForEachBuilder([&](std::string name, TemplateLibrary::Builder builder) {
        templates.AddBuilder(std::move(name), std::move(builder));
    });
}

}  // namespace sk
