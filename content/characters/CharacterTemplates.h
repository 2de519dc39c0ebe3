#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sk {

class GameObject;
class TemplateLibrary;

// The networked character templates: one per character id of the catalogue,
// registered under the id itself, which is the name the in-match controller
// instantiates. Each carries the network view, the capsule controller, the
// character with its values, the weapon and clothing managers with every
// wearable of the wardrobe hidden under its slot, the name-tag and grenade
// pivots, the blob shadow and the sound sources. The body is the catalogue
// item's stand-in model (content/models), the wearables hang on its bones.
class CharacterTemplates {
public:
    // Capsule of every character (metres); its foot is at the object's origin.
    static constexpr float kRadius = 0.4f;
    static constexpr float kHeight = 1.8f;
    static constexpr float kRunSpeed = 6.0f;
    // Damage multipliers of the body parts.
    static constexpr float kBodyMultiplier = 1.0f;
    static constexpr float kHeadMultiplier = 2.0f;

    // One slot of the wardrobe: its container's name and item ids.
    struct Slot {
        const char* container;
        std::vector<std::string> ids;
    };
    // Hats, eyes, beaks, shoes, suits, packs, tails, earrings.
    static const std::vector<Slot>& Wardrobe();

    // The character ids of the built-in catalogue, in catalogue order.
    static std::vector<std::string> CharacterIds();
    // Fills `root` (an empty template) as the character `id`.
    static void Build(GameObject& root, std::string_view id);
    // Registers a builder under every character id (once per process).
    static void RegisterAll();
    // The same builders for one world's templates.
    static void AddTo(TemplateLibrary& templates);
};

}  // namespace sk
