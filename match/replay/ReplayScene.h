#pragma once

namespace sk {

class GameObject;
class TemplateLibrary;
class World;

// The replay's pieces of every map scene: the manager and the template of
// its dummy (a humanoid stand-in with the character's animator, its spine as
// the top body, a first-person camera at the head, switched off).
class ReplayScene {
public:
    static constexpr const char* kManagerObject = "ReplayManager";
    static constexpr const char* kDummyTemplate = "ReplayDummy";

    static void BuildDummy(GameObject& root);
    static void AddTemplates(TemplateLibrary& templates);
    static void AddObjects(World& world);
};

}  // namespace sk
