/*
 * Builds the helicopter and the plane as networked objects and hands their builders to the
 * template library. Common adds what both need and returns the controller; each builder then sets
 * its own figures, tags the entry zone and adds its engine sound. The builders rely on objects
 * Common has already made, so it has to run first. RegisterAll and AddTo walk the same list of
 * builders, one for the whole process and the other for a single library.
 */
#include "content/vehicles/AircraftTemplates.h"

#include <mutex>

#include "character/damage/DamageReciver2.h"
#include "content/catalogue/CatalogueContent.h"
#include "content/models/StandInModels.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/roomclient/NetworkTransformSync.h"
#include "platform/roomclient/NetworkView.h"
#include "vehicles/helicopter/HelicopterController.h"
#include "vehicles/plane/PlaneController.h"

namespace sk {

namespace {

// Bullets and casts pass the entry zone.
constexpr int kIgnoreRaycastLayer = 2;

// The parent is set without keeping the world pose, so `at` is a position in the parent's space.
GameObject& Child(Transform& parent, const std::string& name, Vector3 at = {}) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&parent, false);
    child.transform().SetLocalPosition(at);
    return child;
}

// Silent until something plays it; the controller is given the source. A spatial blend of 1 makes
// it fully positional.
AudioSource& LoopSound(Transform& parent, const std::string& clip) {
    AudioSource& source = Child(parent, "EngineSound").AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetLoop(true);
    source.SetSpatialBlend(1.0f);
    source.SetClip(AudioClip(clip, 2.0f));
    return source;
}

// What both aircraft share; the body's box is (size, centre) in the root's space.
template <class Controller>
Controller& Common(GameObject& root, std::string_view id, Vector3 size, Vector3 center,
                   float mass) {
    Transform& top = root.transform();
    root.AddComponent<NetworkView>();
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetMass(mass);
    body.SetAngularDrag(2.0f);
    BoxCollider& box = root.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetCenter(center);
    root.AddComponent<DamageReciver2>();
    root.AddComponent<NetworkTransformSync>().smoothing = AircraftTemplates::kSmoothing;
    Controller& controller = root.AddComponent<Controller>();
    // The model comes before the seat, whose place is taken from the model's "Seat" bone. That
    // position is reused unchanged under the root, so it fits only while the model itself has no
    // offset, turn or scale. Without a model or bone the seat is one unit above the root.
    GameObject* model = StandInModels::AttachForItem(root, id);
    Transform* seatBone = model != nullptr ? model->transform().Find("Seat") : nullptr;
    controller.PlayerPlacePivot =
        &Child(top, AircraftTemplates::kSeat,
               seatBone != nullptr ? seatBone->localPosition() : Vector3(0, 1, 0))
             .transform();
    // The top face of the body's box. The helicopter gives 1.25 + 2.5 / 2 = 2.5, which puts its
    // name tag at 3.3.
    const float up = center.y + size.y * 0.5f;
    controller.FumePivot = &Child(top, "FumePivot", Vector3(0, up, center.z)).transform();
    controller.hudPivot = &Child(top, "HudPivot", Vector3(0, up + 0.8f, 0)).transform();
    GameObject& zone = Child(top, AircraftTemplates::kEntryZone);
    zone.SetLayer(kIgnoreRaycastLayer);
    BoxCollider& trigger = zone.AddComponent<BoxCollider>();
    trigger.SetIsTrigger(true);
    // The margin is split over both sides: 1.2 left and right, 0.3 above and below, 0.8 in front
    // and behind. The helicopter's zone becomes 4.4 by 3.1 by 8.1.
    trigger.SetSize(size + Vector3(2.4f, 0.6f, 1.6f));
    trigger.SetCenter(center);
    return controller;
}

void BuildHelicopter(GameObject& root) {
    HelicopterController& heli =
        Common<HelicopterController>(root, AircraftTemplates::kHelicopter,
                                     Vector3(2.0f, 2.5f, 6.5f), Vector3(0, 1.25f, -1.5f), 1500.0f);
    heli.vehicleType = VehicleType::Heli;
    heli.maxHP = 500.0f;
    heli.expPoints = 30;
    heli.horizSpeed = 12.0f;
    heli.vertSpeed = 5.0f;
    // It holds its height by itself: no gravity, so a hovering helicopter stays put.
    root.GetComponent<Rigidbody>()->SetUseGravity(false);
    // Common always makes the zone but leaves it untagged, so the result of Find needs no null
    // check.
    root.transform().Find(AircraftTemplates::kEntryZone)->gameObject().SetTag("HeliSensTrigger");
    if (Transform* model = root.transform().Find(StandInModels::kModelObject))
        heli.heliBody = &model->gameObject();
    GameObject& pivot =
        Child(root.transform(), AircraftTemplates::kCameraPivot, Vector3(0, 4.5f, -11));
    // Pitched down 12 degrees: over the 11 units to the root the pivot's forward line drops about
    // 2.3, passing some 2.2 above the root's origin.
    pivot.transform().SetLocalEulerAngles(Vector3(12, 0, 0));
    heli.camPivot = &pivot.transform();
    heli.HelicopterSound = &LoopSound(root.transform(), "heli_rotor");
}

void BuildPlane(GameObject& root) {
    PlaneController& plane = Common<PlaneController>(
        root, AircraftTemplates::kPlane, Vector3(9.0f, 1.8f, 6.2f), Vector3(0, 1.3f, 0), 1000.0f);
    plane.vehicleType = VehicleType::Plane;
    plane.maxHP = 400.0f;
    plane.expPoints = 30;
    // A short-field plane: the arenas are small.
    plane.thrust = 18.0f;
    plane.liftSpeed = 14.0f;
    plane.brakeDecel = 12.0f;
    root.transform().Find(AircraftTemplates::kEntryZone)->gameObject().SetTag("PlaneSensTrigger");
    plane.engineSound = &LoopSound(root.transform(), "plane_engine");
}

// The one list behind both ways of registering. A new aircraft has to be added here, in Ids and in
// Build.
template <class Add>
void ForEachBuilder(Add&& add) {
    add(AircraftTemplates::TemplateName(AircraftTemplates::kHelicopter), BuildHelicopter);
    add(AircraftTemplates::TemplateName(AircraftTemplates::kPlane), BuildPlane);
}

}  // namespace

std::vector<std::string> AircraftTemplates::Ids() {
    return {kHelicopter, kPlane};
}

std::string AircraftTemplates::TemplateName(std::string_view id) {
    return CatalogueContent::DefaultTemplateName("Vehicle", id);
}

void AircraftTemplates::Build(GameObject& root, std::string_view id) {
    if (id == kHelicopter)
        BuildHelicopter(root);
    else if (id == kPlane)
        BuildPlane(root);
}

// Threads that call at the same time wait until the first has finished registering.
void AircraftTemplates::RegisterAll() {
    static std::once_flag once;
    std::call_once(once, [] {
        ForEachBuilder([](std::string name, TemplateLibrary::Builder builder) {
            TemplateLibrary::RegisterBuilder(std::move(name), std::move(builder));
        });
    });
}

// Has no once guard: each call adds both builders to the library it is given.
void AircraftTemplates::AddTo(TemplateLibrary& templates) {
    ForEachBuilder([&](std::string name, TemplateLibrary::Builder builder) {
        templates.AddBuilder(std::move(name), std::move(builder));
    });
}

}  // namespace sk
