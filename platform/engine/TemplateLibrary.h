#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

class World;
class GameObject;

// A world's templates by name: object trees kept out of the scene (never awake,
// never found by lookups, kept across scene loads) that Instantiate copies.
class TemplateLibrary {
public:
    using Builder = std::function<void(GameObject& root)>;

    // Process-wide builders, registered once at start-up; a world builds its
    // own copy of a template the first time it is asked for.
    static void RegisterBuilder(std::string name, Builder builder);
    static bool HasRegisteredBuilder(std::string_view name);

    explicit TemplateLibrary(World& world);

    // A new empty template under `name` (replacing one of that name); add
    // components and children to it like to any object.
    GameObject& Create(std::string name);
    // A builder for this world only.
    void AddBuilder(std::string name, Builder builder);
    // The template, built on first use; nullptr when the name is unknown.
    GameObject* Find(std::string_view name);
    bool Has(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    World& world_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::map<std::string, GameObject*, std::less<>> built_;
};

}  // namespace sk
