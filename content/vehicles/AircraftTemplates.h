#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sk {

class GameObject;
class TemplateLibrary;

// The networked templates of the catalogue's aircraft, registered under the
// catalogue's template name "Vehicle_<id>": the helicopter
// (HelicopterController) and the plane (PlaneController).
//
// Each template: NetworkView, Rigidbody, the body's BoxCollider,
// DamageReciver2, the room's smoothing position synchronisation
// (NetworkTransformSync: the owner streams its pose, the others ease toward
// it) and the controller; under it the stand-in model, the seat, the fume and
// name-tag points, the engine sound and the entry zone ("HeliSensTrigger" or
// "PlaneSensTrigger"). The helicopter's model is its tilting body, and it has
// a camera pivot behind and above it.
class AircraftTemplates {
public:
    static constexpr const char* kHelicopter = "helicopter";
    static constexpr const char* kPlane = "plane";
    static constexpr const char* kSeat = "PlayerPlace";
    static constexpr const char* kEntryZone = "EntryZone";
    static constexpr const char* kCameraPivot = "CamPivot";
    // How fast other copies ease toward the owner's pose (per second).
    static constexpr float kSmoothing = 10.0f;

    static std::vector<std::string> Ids();
    static std::string TemplateName(std::string_view id);
    // Builds the aircraft of `id` on `root` (nothing for an unknown id).
    static void Build(GameObject& root, std::string_view id);

    // Process-wide builders (once).
    static void RegisterAll();
    // The same for one world's templates only.
    static void AddTo(TemplateLibrary& templates);
};

}  // namespace sk
