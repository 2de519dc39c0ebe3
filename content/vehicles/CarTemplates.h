#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/WheelType.h"
#include "vehicles/base/VehicleType.h"
#include "vehicles/cars/CarCamParams.h"

namespace sk {

class GameObject;
class TemplateLibrary;

// The networked car templates: one per car-like vehicle id of the catalogue
// (cars and motorbikes), registered under the catalogue's template name
// "Vehicle_<id>", and the wheel models "Wheel_<type>" of the catalogue's
// wheel table. The sandbox's vehicles are built the same way (Build).
//
// Each template: NetworkView, Rigidbody, the body's BoxCollider,
// VehiclePhysics with its wheels, DamageReciver2, SmoothMove, CarCloneAssist
// and a CarController (MotoController for motorbikes); under it the stand-in
// model, whose wheel bones are the wheel pivots (each with its physics wheel
// and rim), the seat, the fume and name-tag points, the wheel-height pivot,
// the shadow projector, engine and horn sounds, headlights, the boost
// effect and the entry zone ("CarSensTrigger" or "MotoSensTrigger").
class CarTemplates {
public:
    struct Record {
        std::string id;  // its stand-in model is the one content/models lists for it
        VehicleType type = VehicleType::Car;
        float maxHP = 300.0f;
        float maxSpeed = 30.0f;  // m/s
        float mass = 1200.0f;    // kg
        float motorTorque = 2400.0f;
        WheelType wheelType = WheelType::Wheel1;
        float wheelWidth = 0.25f;
        int expPoints = 10;
        CarCamParams camera;
    };

    static constexpr const char* kSeat = "PlayerPlace";
    static constexpr const char* kEntryZone = "EntryZone";

    // Every car-like vehicle: the catalogue's and the sandbox's.
    static const std::vector<Record>& Records();
    // nullptr for an id without a car record.
    static const Record* Find(std::string_view id);
    // The catalogue's vehicle ids that have a car record.
    static std::vector<std::string> CatalogueCarIds();
    static std::string TemplateName(std::string_view id);

    // Builds the car of `id` on `root` (nothing for an unknown id).
    static void Build(GameObject& root, std::string_view id);
    static void BuildWheel(GameObject& root, WheelType type);

    // Process-wide builders of the catalogue's cars and wheels (once).
    static void RegisterAll();
    // The same for one world's templates only.
    static void AddTo(TemplateLibrary& templates);
};

}  // namespace sk
