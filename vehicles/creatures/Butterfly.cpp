/*
 * Flies copies of given models between random points of a box. Start sizes three parallel lists
 * with one slot per flier; Update walks them by index, turns a flier to its target, lets
 * StepTowardTarget move it and draws a new target on arrival. Start has to run first, since Update
 * relies on the lists having equal length.
 */
#include "vehicles/creatures/Butterfly.h"

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace sk {

Vector3 Butterfly::PickRandomPoint() const {
    const float x = Random::Range(-zoneSize.x, zoneSize.x);
    const float y = Random::Range(-zoneSize.y, zoneSize.y);
    const float z = Random::Range(-zoneSize.z, zoneSize.z);
    // The draw spans twice the box, so it is halved: a zoneSize.x of 4 gives offsets from -2 to 2.
    return transform().position() + Vector3(x * 0.5f, y * 0.5f, z * 0.5f);
}

void Butterfly::Start() {
    const std::size_t count = butterflyCount > 0 ? static_cast<std::size_t>(butterflyCount) : 0;
    targets.assign(count, Vector3());
    fliers.assign(count, Handle<Transform>());
    velocities.assign(count, Vector3());
    std::vector<const GameObject*> models;
    for (const Handle<GameObject>& model : butterflyObjects) {
        if (const GameObject* m = model.Get())
            models.push_back(m);
    }
    // No models: nothing to fly (the lists stay empty, so nothing runs).
    if (models.empty()) {
        targets.clear();
        fliers.clear();
        velocities.clear();
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const GameObject& model =
            *models[static_cast<std::size_t>(Random::Range(0, static_cast<int>(models.size())))];
        GameObject& copy = Object::Instantiate(model, PickRandomPoint(), Quaternion::identity);
        copy.SetActive(true);
        fliers[i] = &copy.transform();
        targets[i] = PickRandomPoint();
    }
}

void Butterfly::Update() {
    for (std::size_t i = 0; i < fliers.size(); ++i) {
        Transform* flier = fliers[i].Get();
        if (flier == nullptr)
            continue;
        flier->LookAt(targets[i]);
        if (StepTowardTarget(i))
            targets[i] = PickRandomPoint();
    }
}

bool Butterfly::StepTowardTarget(std::size_t i) {
    Transform* flier = fliers[i].Get();
    if (flier == nullptr)
        return false;
    // The move uses the velocity stored by the previous call, so a new flier stands still in its
    // first frame. On arrival the old velocity stays and carries one more step before the new
    // target steers.
    flier->SetPosition(flier->position() + velocities[i]);
    const Vector3 to = targets[i] - flier->position();
    const float d = to.magnitude();
    if (d <= arrivalRadius)
        return true;
    velocities[i] = to.normalized() * (maxSpeed * Time::deltaTime());
    return false;
}

}  // namespace sk
