#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "match/controller/testing/MatchBed.h"
#include "platform/base/Vector3.h"
#include "vehicles/cars/CarController.h"

namespace sk::testing {

// A match bed whose worlds also carry the car, aircraft and horse templates,
// the catalogue (for the wheel models) and a coin store signed in as "u<i>"
// (experience is kept per player, under "PlayerExp_u<i>"): client i spawns
// cars over the room service and every world finds its copy by view id.
class VehicleBed : public MatchBed {
public:
    explicit VehicleBed(std::size_t worlds, int streamRate = 20, LinkConditions conditions = {},
                        float frameTime = 1.0f / 30.0f);

    // A late joiner, prepared like the others; its index.
    std::size_t AddVehiclePlayer();
    // A late joiner enters the free-for-all match "match", waits until its
    // client has the vehicle of `viewId` and chooses its team; false when one
    // of these steps fails. Its index goes to `late` once it is added.
    bool JoinLate(std::int32_t viewId, std::size_t& late);

    // Client i instantiates the car template of `id` at `position`, facing
    // `yaw` degrees; its view id (0 when it failed).
    std::int32_t SpawnCar(std::size_t i, const std::string& id, Vector3 position, float yaw = 0);
    // World i's copy of the car, or nullptr.
    CarController* Car(std::size_t i, std::int32_t viewId);
    // Every world has a started copy of the car.
    bool EveryoneHasCar(std::int32_t viewId);

    // The vehicle's side of a seat, with the least of the character's: client
    // i asks for the vehicle when it is not its own, its character is put
    // under the seat with its capsule off and announced as the driver
    // ("OnPlayerSitMeRPC"), or announced as leaving and put back on its feet.
    // The other clients see the vehicle's calls only.
    void SitVehicleSide(std::size_t i, std::int32_t viewId);
    void UnseatVehicleSide(std::size_t i, std::int32_t viewId);

private:
    void PrepareVehicles(std::size_t i);
};

}  // namespace sk::testing
