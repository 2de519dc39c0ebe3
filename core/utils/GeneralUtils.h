#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "platform/base/Color.h"
#include "platform/engine/GameObject.h"

namespace sk {

// Small scene-object and colour operations used across the game.
class GeneralUtils {
public:
    // The object and, depth first, every descendant.
    static void SetLayerRecursively(GameObject& object, int layer);
    // Destroys every direct child (at the end of the frame); the transform stays.
    static void DestroyChildren(Transform& parent);

    // "FF8000": red, green, blue as two upper-case hex digits each; alpha dropped.
    static std::string ColorToHex(Color32 color);
    // Reads the first six characters as red, green, blue bytes (alpha 1); later
    // characters are ignored and one leading '#' is skipped. Text that does not
    // start with six hex digits gives opaque white and a warning.
    static Color HexToColor(std::string_view hex);

    // Adds a component of `original`'s run-time type to `destination` with a
    // copy of every field. Run-time types other than T need RegisterCopyable;
    // nullptr (and an error line) when the type is not known.
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* CopyComponent(const T& original, GameObject& destination) {
        RegisterCopyable<T>();
        return dynamic_cast<T*>(CopyComponentOfType(original, destination));
    }
    static Component* CopyComponentOfType(const Component& original, GameObject& destination);

    // Makes T's field copy known for CopyComponent by run-time type. Register
    // at start-up; registering twice is harmless.
    template <class T>
    requires std::is_base_of_v<Component, T> && std::is_copy_constructible_v<T>
    static void RegisterCopyable() {
        RegisterCopier(typeid(T), [](const Component& c, GameObject& go) -> Component& {
            return go.AddComponent<T>(static_cast<const T&>(c));
        });
    }

private:
    using Copier = Component& (*)(const Component&, GameObject&);
    static void RegisterCopier(std::type_index type, Copier copier);
};

}  // namespace sk
