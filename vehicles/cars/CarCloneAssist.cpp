/*
 * Hangs a scaled wheel model on each usable wheel mount when the car awakes, then animates those
 * models on copies of other players' cars. Awake fills the front and back lists, and the later
 * steps work on these lists alone. CarController::ReadState writes speed and steer, which Update
 * turns into steering angle and spin frame by frame. CarController::SetPhysicsActive enables this
 * component while the physics is off and tells SetCloneWheelsActive where the models belong.
 */
#include "vehicles/cars/CarCloneAssist.h"

#include "core/catalogue/DataModel.h"
#include "core/utils/GeneralUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/media/MeshFilter.h"
#include "platform/media/MeshRenderer.h"
#include "vehicles/base/VehicleType.h"
#include "vehicles/cars/CarController.h"
#include "vehicles/cars/CarWheel.h"

namespace sk {

namespace {

constexpr float kDefaultRadius = 0.35f;

// The rim of a wheel mount: the child "rim" of the physics wheel under the
// pivot; a mount without one carries the model on its physics wheel.
Transform* RimOf(Transform& wheel) {
    for (Transform* child : wheel.children()) {
        if (child->gameObject().name() == "rim")
            return child;
    }
    return nullptr;
}

}  // namespace

void CarCloneAssist::Awake() {
    // An assigned car is kept. With no car at all, both lists simply end up empty.
    if (!car)
        car = GetComponent<CarController>();
    MakeWheelModels(car ? car->FrontWheelPivots : std::vector<Handle<Transform>>{},
                    FrontWheelBodyes);
    MakeWheelModels(car ? car->BackWheelPivots : std::vector<Handle<Transform>>{}, BackWheelBodies);
}

void CarCloneAssist::MakeWheelModels(const std::vector<Handle<Transform>>& pivots,
                                     std::vector<Handle<Transform>>& out) {
    // The list gets one slot per pivot, and skipped mounts leave an empty handle. This keeps each
    // model at its pivot's index, on which the spin direction in Update depends.
    out.assign(pivots.size(), {});
    const DataModel* model = (*DataModel::instance).Get();
    GameObject* wheelTemplate =
        model != nullptr && car ? model->GetWheelModel(car->carInfo.wheelType) : nullptr;
    if (wheelTemplate == nullptr)
        return;
    for (std::size_t i = 0; i < pivots.size(); ++i) {
        Transform* pivot = pivots[i].Get();
        if (pivot == nullptr || pivot->childCount() == 0)
            continue;
        Transform& wheel = *pivot->GetChild(0);
        Transform* rim = RimOf(wheel);
        const CarWheel* physics = wheel.gameObject().GetComponent<CarWheel>();
        const float r = physics != nullptr ? physics->radius() : kDefaultRadius;
        // The rim's own model goes once the new one hangs there; take it first.
        GameObject* oldModel =
            rim != nullptr && rim->childCount() > 0 ? &rim->GetChild(0)->gameObject() : nullptr;
        // Without a rim the model hangs on the physics wheel itself, and the cleanup below is
        // skipped. With a rim that had no child, asking for child 0 after this point would return
        // the new tire.
        Transform& parent = rim != nullptr ? *rim : wheel;
        GameObject& tire = Object::Instantiate(*wheelTemplate);
        GeneralUtils::SetLayerRecursively(tire, VehicleLayers::kVehicles);
        Transform& t = tire.transform();
        t.SetParent(&parent, false);
        t.SetLocalRotation(Quaternion::identity);
        t.SetLocalPosition(Vector3::zero);
        // The diameter goes to x and y and the width to z, so z is the axle. A radius of 0.35
        // gives 0.7 by 0.7.
        t.SetLocalScale(Vector3(2 * r, 2 * r, car->carInfo.wheelWidth));
        tire.SetName("newTire");
        // The mount decides x and z, while the world height comes from PivotHeight. This has to
        // follow the local reset above, which would undo it.
        Vector3 at = t.position();
        at.y = PivotHeight();
        t.SetPosition(at);
        out[i] = &t;
        if (rim != nullptr) {
            Object::Destroy(rim->gameObject().GetComponent<MeshRenderer>());
            Object::Destroy(rim->gameObject().GetComponent<MeshFilter>());
            Object::Destroy(oldModel);
        }
    }
}

float CarCloneAssist::PivotHeight() const {
    return wheelPivot ? wheelPivot->position().y : transform().position().y;
}

void CarCloneAssist::Start() {
    if (AudioSource* engine = engineAudioSource.Get()) {
        engine->SetLoop(true);
        engine->SetSpatialBlend(1.0f);
        engine->SetMaxDistance(kEngineDistance);
    }
    // Another player's car: the snapshots place it from now on.
    if (car && !car->IsMine())
        transform().SetPosition(Vector3::zero);
}

void CarCloneAssist::Update() {
    if (!car || car->IsMine())
        return;
    // The speed is already squared, so the spin grows with the square of the car's speed. At 2 m/s
    // the stream carries 4, and a 0.02 s frame turns the wheel 4 * 0.02 * 900 = 72 degrees; a
    // negative value turns it backwards.
    const float turn = speed * Time::deltaTime() * kSpinRate;
    auto spin = [turn](std::vector<Handle<Transform>>& wheels) {
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            if (Transform* w = wheels[i].Get())
                w->Rotate(w->forward(), i % 2 == 1 ? turn : -turn, Space::World);
        }
    };
    for (const Handle<Transform>& wheel : FrontWheelBodyes) {
        if (Transform* w = wheel.Get()) {
            // Steering replaces the y angle alone and so leaves the spin in place. It runs before
            // spin, whose axis is the wheel's forward direction after steering. A steer of 0.5
            // gives 16 degrees.
            const Vector3 e = w->localEulerAngles();
            w->SetLocalEulerAngles(Vector3(e.x, steer * kSteerDegrees, e.z));
        }
    }
    spin(FrontWheelBodyes);
    spin(BackWheelBodies);
}

void CarCloneAssist::SetCloneWheelsActive(bool physicsActive) {
    const Transform& body = transform();
    // Measured in the car's space, so the models stay level with the body on a slope. Without a
    // pivot they stand at the car's own origin height.
    const float height = wheelPivot ? body.InverseTransformPoint(wheelPivot->position()).y : 0.0f;
    auto place = [&](std::vector<Handle<Transform>>& wheels) {
        for (const Handle<Transform>& wheel : wheels) {
            Transform* w = wheel.Get();
            if (w == nullptr)
                continue;
            if (physicsActive) {
                w->SetLocalPosition(Vector3::zero);
                continue;
            }
            // Into the car's space and back: the sideways and lengthwise place is kept, and the
            // model moves along the car's up axis rather than the world's.
            Vector3 local = body.InverseTransformPoint(w->position());
            local.y = height;
            w->SetPosition(body.TransformPoint(local));
        }
    };
    place(FrontWheelBodyes);
    place(BackWheelBodies);
}

void CarCloneAssist::SetEngineSoundStopped(bool stopped) {
    AudioSource* engine = engineAudioSource.Get();
    if (engine == nullptr)
        return;
    if (stopped)
        engine->Stop();
    else
        engine->Play();
}

}  // namespace sk
