#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

class AnimatorController;
class GameObject;
class TemplateLibrary;

// The networked templates of the catalogue's horses, "Vehicle_<id>" (brown
// and white): NetworkView, CharacterController, DamageReciver2, the room's
// smoothing position synchronisation (NetworkTransformSync: the rider's
// client streams the pose, the others ease toward it) and the
// HorseController; under it the stand-in model with its animator ("moveK",
// the states "Idle", "Walk" and "Die"), the seat on its back, the name-tag
// point and the entry zone ("HorseSensTrigger"). Build(root, id) serves the
// sandbox too.
class HorseTemplates {
public:
    static constexpr const char* kEntryZone = "EntryZone";
    static constexpr float kSmoothing = 10.0f;

    // The catalogue's horse ids.
    static std::vector<std::string> Ids();
    static std::string TemplateName(std::string_view id);
    static void Build(GameObject& root, std::string_view id);
    static std::shared_ptr<AnimatorController> Controller();

    static void RegisterAll();
    static void AddTo(TemplateLibrary& templates);
};

}  // namespace sk
