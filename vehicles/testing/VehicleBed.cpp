/*
 * Adds vehicles to the match bed: each world gets the car, aircraft and horse templates and its
 * own local store, and helpers spawn a car, find each client's copy and seat or unseat a
 * character. Worlds must be prepared before anything is spawned in them, which the constructor
 * does for the first ones and AddVehiclePlayer for later ones. Cars are passed around by view id,
 * since each client has its own copy.
 */
#include "vehicles/testing/VehicleBed.h"

#include "content/catalogue/CatalogueContent.h"
#include "content/vehicles/AircraftTemplates.h"
#include "content/vehicles/CarTemplates.h"
#include "content/vehicles/HorseTemplates.h"
#include "core/catalogue/LocalStore.h"
#include "platform/engine/GameObject.h"
#include "platform/roomclient/NetworkView.h"

namespace sk::testing {

VehicleBed::VehicleBed(std::size_t worlds, int streamRate, LinkConditions conditions,
                       float frameTime)
    : MatchBed(worlds, streamRate, conditions, frameTime) {
    for (std::size_t i = 0; i < worlds; ++i)
        PrepareVehicles(i);
}

void VehicleBed::PrepareVehicles(std::size_t i) {
    CarTemplates::AddTo(world(i).templates());
    AircraftTemplates::AddTo(world(i).templates());
    HorseTemplates::AddTo(world(i).templates());
    On(i, [i] {
        World::BuildScope build(*World::Current());
        CatalogueContent::CreateDataModel();
        // Experience is kept per signed-in player: world i plays as "u<i>".
        CatalogueContent::CreateLocalStore().userId = "u" + std::to_string(i);
    });
}

std::size_t VehicleBed::AddVehiclePlayer() {
    const std::size_t i = AddPlayer();
    PrepareVehicles(i);
    return i;
}

// The steps run in order and stop at the first failure; the team is chosen only once the vehicle
// has reached the newcomer. The index in late is set even when the result is false.
bool VehicleBed::JoinLate(std::int32_t viewId, std::size_t& late) {
    late = AddVehiclePlayer();
    return Enter(late, "match", GameMode::FreeMode) &&
           StepUntil([&] { return client(late).FindView(viewId) != nullptr; }) &&
           ChooseTeam(late, TeamFor(GameMode::FreeMode, late));
}

// Returns 0 when nothing was created. Other clients may not have the car yet, so wait on
// EveryoneHasCar before using their copies.
std::int32_t VehicleBed::SpawnCar(std::size_t i, const std::string& id, Vector3 position,
                                  float yaw) {
    std::int32_t viewId = 0;
    On(i, [&] {
        GameObject* object = client(i).Instantiate(CarTemplates::TemplateName(id), position,
                                                   Quaternion::Euler(0, yaw, 0), 0, {});
        if (object != nullptr)
            viewId = object->GetComponent<NetworkView>()->viewId();
    });
    return viewId;
}

CarController* VehicleBed::Car(std::size_t i, std::int32_t viewId) {
    NetworkView* view = client(i).FindView(viewId);
    return view != nullptr ? view->GetComponent<CarController>() : nullptr;
}

bool VehicleBed::EveryoneHasCar(std::int32_t viewId) {
    for (std::size_t i = 0; i < size(); ++i) {
        CarController* car = Car(i, viewId);
        if (car == nullptr || !car->started())
            return false;
    }
    return true;
}

void VehicleBed::SitVehicleSide(std::size_t i, std::int32_t viewId) {
    On(i, [&] {
        CarController* car = Car(i, viewId);
        CharacterMotor* ours = Ours(i);
        if (car == nullptr || ours == nullptr)
            return;
        // What the character's own seat code does on its client: the
        // vehicle asked for, its capsule off and under the seat, so it does
        // not push the car.
        if (!car->IsMine())
            car->networkView()->RequestOwnership();
        if (ours->characterController)
            ours->characterController->SetEnabled(false);
        // False drops the old world position, and the zero local position then puts the character
        // exactly on the seat pivot.
        ours->transform().SetParent(car->PlayerPlacePivot.Get(), false);
        ours->transform().SetLocalPosition(Vector3::zero);
        car->SitPlayer(*ours);
    });
}

void VehicleBed::UnseatVehicleSide(std::size_t i, std::int32_t viewId) {
    On(i, [&] {
        CarController* car = Car(i, viewId);
        CharacterMotor* ours = Ours(i);
        if (car == nullptr || ours == nullptr)
            return;
        // Does nothing to ownership: client i keeps the car it asked for when sitting down.
        car->UnseatPlayer(*ours);
        car->myDriver = nullptr;
        ours->transform().SetParent(nullptr, true);
        // The capsule comes back on only after the character is detached and two units above the
        // car, so it never overlaps the body while still seated.
        ours->transform().SetPosition(car->transform().position() + Vector3(0, 2, 0));
        if (ours->characterController)
            ours->characterController->SetEnabled(true);
    });
}

}  // namespace sk::testing
