/*
 * Turns an embedded JSON text into a library of figures, parsed on first use and read by every
 * world, and builds a figure on request as a tree of game objects. Loading notes many data
 * mistakes in a list and carries on with defaults, so one bad part does not cost the others.
 * Attach walks a model's parts in file order, creating a bone for each and a separate child for
 * its shape. Materials belong to the current world and are shared by colour, so the functions that
 * build or colour things need a current world, while the lookups by id do not.
 */
#include "content/models/StandInModels.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/media/Material.h"
#include "platform/media/MeshFilter.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/PrimitiveMeshes.h"

namespace sk {

namespace detail {
// Declared extern because a const at namespace scope would otherwise be local to this translation
// unit.
extern const std::string_view kStandInModelsJson;
}  // namespace detail

namespace {

using Json = nlohmann::json;

// What a part's colour names: one of the key's two colours, or a fixed one.
struct PartColor {
    // Primary is the default, so a part whose colour cannot be read is still drawn in the key's
    // main colour.
    enum class Kind { Primary, Secondary, Fixed } kind = Kind::Primary;
    // Read only when kind is Fixed.
    Color fixed;
};

// One bone with its optional shape. The shape fields matter only when `mesh` is set.
struct Part {
    std::string bone;
    std::string parent;  // empty: under the model object
    Vector3 at;
    Vector3 rot;
    std::string mesh;  // empty: a bone without a shape
    Vector3 size{1, 1, 1};
    Vector3 center;
    Vector3 shapeRot;
    PartColor color;
};

// Parts stay in file order, parents before children, because Attach links them in a single pass.
struct Model {
    std::vector<Part> parts;
};

// The maps use std::less<> so that a string_view can be looked up without building a std::string.
struct Library {
    std::map<std::string, Model, std::less<>> models;
    std::map<std::string, std::string, std::less<>> catalogue;
    std::map<std::string, Color, std::less<>> surfaces;
    // Problems found while reading the file (tests expect none).
    std::vector<std::string> errors;
};

// Gives `fallback` when the key is missing or is not an array of exactly three, so [0, 1] counts
// as absent. No error is recorded for it.
Vector3 ReadVector(const Json& j, const char* key, Vector3 fallback) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 3)
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// An empty result means an unknown shape. Load records it, and Attach then treats the part as a
// bone without a shape.
std::string_view MeshFor(std::string_view shape) {
    if (shape == "box")
        return PrimitiveMeshes::kCube;
    if (shape == "sphere")
        return PrimitiveMeshes::kSphere;
    if (shape == "capsule")
        return PrimitiveMeshes::kCapsule;
    if (shape == "cylinder")
        return PrimitiveMeshes::kCylinder;
    return {};
}

// Leaves `out` untouched on failure, so the caller keeps the colour it started with.
bool ReadColor(const Json& value, Color& out) {
    if (!value.is_array() || value.size() != 3)
        return false;
    out = Color(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
    return true;
}

Library Load() {
    Library lib;
    Json root;
    try {
        root = Json::parse(detail::kStandInModelsJson);
    } catch (const Json::exception& e) {
        // The maps stay empty after a parse failure, so every Attach returns nullptr and
        // DataErrors says why.
        lib.errors.push_back(std::string("models.json: ") + e.what());
        return lib;
    }
    // Each section a local: items() only refers to its object.
    const Json paletteSection = root.value("palette", Json::object());
    const Json materials = root.value("materials", Json::object());
    const Json models = root.value("models", Json::object());
    const Json catalogue = root.value("catalogue", Json::object());
    // Needed only while loading: palette names are resolved to fixed colours inside the parts.
    std::map<std::string, Color, std::less<>> palette;
    for (const auto& [name, value] : paletteSection.items()) {
        Color c;
        if (!ReadColor(value, c))
            lib.errors.push_back("palette " + name + ": not [r, g, b]");
        // Stored even when unreadable, so parts that use the name still resolve and one mistake is
        // not reported again for each of them.
        palette[name] = c;
    }
    for (const auto& [name, value] : materials.items()) {
        Color c;
        if (!ReadColor(value, c))
            lib.errors.push_back("material " + name + ": not [r, g, b]");
        lib.surfaces[name] = c;
    }
    for (const auto& [id, entry] : models.items()) {
        Model model;
        const Json parts = entry.value("parts", Json::array());
        for (const Json& p : parts) {
            Part part;
            part.bone = p.value("bone", "");
            const std::string where = "model " + id + " part " + part.bone;
            if (part.bone.empty())
                lib.errors.push_back("model " + id + ": a part without a bone name");
            part.parent = p.value("parent", "");
            // Attach looks a parent up among the bones made so far. A parent listed later would
            // not be found, and the bone would hang directly under the model object.
            if (!part.parent.empty() &&
                std::none_of(model.parts.begin(), model.parts.end(),
                             [&](const Part& q) { return q.bone == part.parent; }))
                lib.errors.push_back(where + ": parent " + part.parent +
                                     " is not listed before it");
            part.at = ReadVector(p, "at", Vector3(0, 0, 0));
            part.rot = ReadVector(p, "rot", Vector3(0, 0, 0));
            if (p.contains("shape")) {
                part.mesh = std::string(MeshFor(p.value("shape", "")));
                if (part.mesh.empty())
                    lib.errors.push_back(where + ": unknown shape");
                part.size = ReadVector(p, "size", Vector3(1, 1, 1));
                part.center = ReadVector(p, "center", Vector3(0, 0, 0));
                part.shapeRot = ReadVector(p, "shapeRot", Vector3(0, 0, 0));
                // The default is a Json value rather than a string because a colour may be a name
                // or an [r, g, b] array.
                const Json color = p.value("color", Json("primary"));
                // The two key colours are tested first, so a palette entry called "primary" or
                // "secondary" would never be reached.
                if (color == "primary") {
                    part.color.kind = PartColor::Kind::Primary;
                } else if (color == "secondary") {
                    part.color.kind = PartColor::Kind::Secondary;
                } else if (color.is_string() && palette.contains(color.get<std::string>())) {
                    part.color = {PartColor::Kind::Fixed, palette[color.get<std::string>()]};
                } else if (Color c; ReadColor(color, c)) {
                    part.color = {PartColor::Kind::Fixed, c};
                } else {
                    lib.errors.push_back(where + ": unknown colour " + color.dump());
                }
            }
            // Kept even when errors were noted, so that later parts can still find it as their
            // parent.
            model.parts.push_back(std::move(part));
        }
        if (model.parts.empty())
            lib.errors.push_back("model " + id + ": no parts");
        lib.models[id] = std::move(model);
    }
    for (const auto& [item, model] : catalogue.items()) {
        // Read after the models so the check below can see them. An item with an unknown model
        // stays listed, and Attach warns when it is used.
        lib.catalogue[item] = model.get<std::string>();
        if (!lib.models.contains(model.get<std::string>()))
            lib.errors.push_back("catalogue " + item + ": unknown model " + model.dump());
    }
    return lib;
}

// A function-local static is initialised once, even when several threads arrive together, and is
// const afterwards, so worlds can share it.
const Library& TheLibrary() {
    static const Library lib = Load();
    return lib;
}

// Written out instead of using std::hash, whose values may differ between standard libraries; a
// key must keep its colour everywhere.
std::uint32_t Hash(std::string_view key) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (char c : key) {
        // The cast keeps bytes above 127 from being sign-extended, which would flip the upper bits
        // as well.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// The current world's shared stand-in materials, one per colour.
class StandInMaterials {
public:
    explicit StandInMaterials(World&) {}
    std::shared_ptr<Material> For(const Color& color, std::string_view name) {
        // Colours are compared after conversion to byte channels, so two that differ by less than
        // a step share the material made first, with its exact colour and name.
        const Color32 key(color);
        // Red 255, green 128, blue 0 and alpha 255 pack to 0xFF8000FF. The casts come before the
        // shifts because a channel of 128 or more shifted by 24 would overflow a signed int.
        const std::uint32_t packed = static_cast<std::uint32_t>(key.r) << 24 |
                                     static_cast<std::uint32_t>(key.g) << 16 |
                                     static_cast<std::uint32_t>(key.b) << 8 | key.a;
        // operator[] inserts a null pointer for a new key, and the reference lets the block below
        // fill that same slot.
        std::shared_ptr<Material>& m = materials_[packed];
        if (!m) {
            m = std::make_shared<Material>();
            m->SetName(std::string(name));
            m->SetColor(color);
        }
        return m;
    }

private:
    // Holds a reference to each material, so one lives on after its last renderer is gone.
    // Changing a material in place changes it for every holder.
    std::map<std::uint32_t, std::shared_ptr<Material>> materials_;
};

StandInMaterials& Materials() {
    return detail::CurrentWorldOrDie().Service<StandInMaterials>();
}

// The shape is a child of the bone so that `size` scales only the mesh. Scaling the bone itself
// would stretch and shift the bones below it.
GameObject& AddShape(GameObject& bone, const std::string& name, std::string_view mesh, Vector3 size,
                     Vector3 center, Vector3 rotation, std::shared_ptr<Material> material) {
    GameObject& shape = GameObject::Create(name + StandInModels::kShapeSuffix);
    shape.transform().SetParent(&bone.transform(), false);
    shape.transform().SetLocalPosition(center);
    shape.transform().SetLocalEulerAngles(rotation);
    shape.transform().SetLocalScale(size);
    // The filter and the renderer each keep the mesh name, so both must be given the same one.
    shape.AddComponent<MeshFilter>().SetMeshName(std::string(mesh));
    MeshRenderer& renderer = shape.AddComponent<MeshRenderer>();
    renderer.SetMeshName(std::string(mesh));
    renderer.SetSharedMaterial(std::move(material));
    return shape;
}

}  // namespace

// The hash picks one of 360 hues: "a" hashes to 3826002220, which leaves 340, a hue of about
// 0.944. Keys with equal remainders look the same.
Color StandInModels::PrimaryColor(std::string_view key) {
    const float hue = static_cast<float>(Hash(key) % 360u) / 360.0f;
    return Color::HSVToRGB(hue, 0.6f, 0.85f, false);
}

// Uses the same hue as PrimaryColor, with lower saturation and brightness, so the pair matches.
Color StandInModels::SecondaryColor(std::string_view key) {
    const float hue = static_cast<float>(Hash(key) % 360u) / 360.0f;
    return Color::HSVToRGB(hue, 0.45f, 0.5f, false);
}

GameObject* StandInModels::Attach(GameObject& parent, std::string_view modelId,
                                  std::string_view colourKey) {
    const Library& lib = TheLibrary();
    const auto found = lib.models.find(modelId);
    // Checked before anything is created, so a failed call leaves `parent` unchanged.
    if (found == lib.models.end()) {
        detail::CurrentWorldOrDie().log().Warning("StandInModels: no model \"" +
                                                  std::string(modelId) + "\"");
        return nullptr;
    }
    const std::string_view key = colourKey.empty() ? modelId : colourKey;
    const Color primary = PrimaryColor(key);
    const Color secondary = SecondaryColor(key);
    GameObject& model = GameObject::Create(kModelObject);
    model.transform().SetParent(&parent.transform(), false);
    // Bones made so far, by name. If a name repeats, later children go to the newest bone.
    std::map<std::string, GameObject*, std::less<>> bones;
    for (const Part& part : found->second.parts) {
        GameObject& bone = GameObject::Create(part.bone);
        const auto up = bones.find(part.parent);
        bone.transform().SetParent(
            up != bones.end() ? &up->second->transform() : &model.transform(), false);
        bone.transform().SetLocalPosition(part.at);
        bone.transform().SetLocalEulerAngles(part.rot);
        // Registered before the shape test, since a bone without a shape can still be a parent.
        bones[part.bone] = &bone;
        if (part.mesh.empty())
            continue;
        const Color color = part.color.kind == PartColor::Kind::Primary     ? primary
                            : part.color.kind == PartColor::Kind::Secondary ? secondary
                                                                            : part.color.fixed;
        AddShape(bone, part.bone, part.mesh, part.size, part.center, part.shapeRot,
                 ColorMaterial(color));
    }
    return &model;
}

// An unlisted item warns here; a listed item whose model is missing warns in Attach. Both give
// nullptr.
GameObject* StandInModels::AttachForItem(GameObject& parent, std::string_view catalogueId) {
    const std::string model = ModelForItem(catalogueId);
    if (model.empty()) {
        detail::CurrentWorldOrDie().log().Warning("StandInModels: no model for the item \"" +
                                                  std::string(catalogueId) + "\"");
        return nullptr;
    }
    return Attach(parent, model, catalogueId);
}

std::string StandInModels::ModelForItem(std::string_view catalogueId) {
    const auto& catalogue = TheLibrary().catalogue;
    const auto it = catalogue.find(catalogueId);
    return it != catalogue.end() ? it->second : std::string();
}

bool StandInModels::HasModel(std::string_view modelId) {
    return TheLibrary().models.contains(modelId);
}

// Ids come in the map's sorted order, not in file order.
std::vector<std::string> StandInModels::ModelIds() {
    std::vector<std::string> ids;
    for (const auto& [id, model] : TheLibrary().models)
        ids.push_back(id);
    return ids;
}

std::vector<std::string> StandInModels::BoneNames(std::string_view modelId) {
    std::vector<std::string> names;
    const auto& models = TheLibrary().models;
    if (const auto it = models.find(modelId); it != models.end()) {
        for (const Part& part : it->second.parts)
            names.push_back(part.bone);
    }
    return names;
}

std::vector<std::string> StandInModels::CatalogueIds() {
    std::vector<std::string> ids;
    for (const auto& [id, model] : TheLibrary().catalogue)
        ids.push_back(id);
    return ids;
}

// The reference is to the static library. Calling this first triggers the load.
const std::vector<std::string>& StandInModels::DataErrors() {
    return TheLibrary().errors;
}

// The name only labels a newly made material. Sharing goes by colour, so two unknown surfaces get
// the same grey one.
std::shared_ptr<Material> StandInModels::SurfaceMaterial(std::string_view surface) {
    const auto& surfaces = TheLibrary().surfaces;
    const auto it = surfaces.find(surface);
    return Materials().For(it != surfaces.end() ? it->second : Color(0.5f, 0.5f, 0.5f), surface);
}

std::shared_ptr<Material> StandInModels::ColorMaterial(const Color& color) {
    return Materials().For(color, "StandIn");
}

// The shape is named after `object` and sits unrotated in its local space; no collider is added.
GameObject& StandInModels::AddBox(GameObject& object, Vector3 size,
                                  std::shared_ptr<Material> material, Vector3 center) {
    return AddShape(object, object.name(), PrimitiveMeshes::kCube, size, center, Vector3(0, 0, 0),
                    std::move(material));
}

}  // namespace sk
