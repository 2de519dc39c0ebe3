#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Vector3.h"

namespace sk {

class GameObject;
class Material;

// Stand-in models, so every template can be seen before real art exists:
// simple figures of built-in primitives (boxes, spheres, capsules and
// cylinders), described in data/models.json. Each part is a bone, an empty
// object named as in the data ("Hips", "Spine", "Hand_R", "Wheel_FL" ...), and,
// when it has a shape, a child "<bone>_Shape" with a MeshFilter and a
// MeshRenderer. The colours follow the catalogue id the model stands for, so
// two items on one model still look apart.
//
// To give a template its stand-in, call Attach (or AttachForItem) in the
// template's builder:
//     StandInModels::Attach(root, "humanoid", "rooster");
// then find bones with root.transform().Find("Model/Hips/Spine/Chest").
class StandInModels {
public:
    // The object under the caller's root that holds the model's bones.
    static constexpr const char* kModelObject = "Model";
    static constexpr const char* kShapeSuffix = "_Shape";

    // Builds model `modelId` under `parent` in a child named kModelObject,
    // coloured by `colourKey` (the model id when empty). Nullptr, with a
    // warning in the current world's log, for an unknown model.
    static GameObject* Attach(GameObject& parent, std::string_view modelId,
                              std::string_view colourKey = {});
    // The stand-in of a catalogue item (its listed model, coloured by the
    // item's id); nullptr with a warning when the item has none.
    static GameObject* AttachForItem(GameObject& parent, std::string_view catalogueId);
    // The model listed for a catalogue id; empty when there is none.
    static std::string ModelForItem(std::string_view catalogueId);

    static bool HasModel(std::string_view modelId);
    static std::vector<std::string> ModelIds();
    // Bone names of a model in data order (empty for an unknown model).
    static std::vector<std::string> BoneNames(std::string_view modelId);
    static std::vector<std::string> CatalogueIds();
    // Problems in the built-in model file (empty when it is sound).
    static const std::vector<std::string>& DataErrors();

    // The two colours a key gets: a hue from the key, full and darker.
    static Color PrimaryColor(std::string_view key);
    static Color SecondaryColor(std::string_view key);

    // A material of the current world for a named surface of the maps
    // ("ground", "wall", "cover", "platform"), shared by every renderer that
    // asks for it; a grey one for an unknown name.
    static std::shared_ptr<Material> SurfaceMaterial(std::string_view surface);
    // A shared material of the current world with `color`.
    static std::shared_ptr<Material> ColorMaterial(const Color& color);
    // Makes a box of `size` (around `center`) visible on `object`: a child
    // "<name>_Shape" with the unit cube scaled to it.
    static GameObject& AddBox(GameObject& object, Vector3 size, std::shared_ptr<Material> material,
                              Vector3 center = Vector3(0, 0, 0));
};

}  // namespace sk
