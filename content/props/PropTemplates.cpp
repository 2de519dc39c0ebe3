/*
 * Makes the templates for every placeable catalogue item and for five props of the maps. Entries
 * loads the catalogue once and flattens it into a list, and ForEachBuilder turns each entry into a
 * builder that calls BuildPlaced, then adds the five props. RegisterAll and AddTo differ only in
 * where those builders go: the shared registry or one world's library. BuildPlaced looks up the
 * item's rules, takes the car path or the general one, and fills in the fields both share. On the
 * general path the model must be attached first, because the collider and the mass are measured
 * from it.
 */
#include "content/props/PropTemplates.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <string_view>

#include "character/breakables/ExplodableObject.h"
#include "character/damage/DamageReciver2.h"
#include "content/catalogue/CatalogueContent.h"
#include "content/models/StandInModels.h"
#include "content/vehicles/CarTemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshFilter.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sandbox/inventory/InventoryCarObject.h"
#include "sandbox/inventory/InventoryObject.h"
#include "sandbox/inventory/PropStateSync.h"
#include "sandbox/vehiclelink/SandboxVehicleLink.h"
#include "sandbox/worldprops/BallPushByBullet.h"
#include "sandbox/worldprops/FloorTrigger.h"
#include "sandbox/worldprops/PistonTrigger.h"
#include "sandbox/worldprops/RollingBall.h"
#include "sandbox/worldprops/TextProp.h"

namespace sk {

namespace {

// How a catalogue item behaves once placed.
struct ItemRules {
    std::string_view id;
    bool physics = true;
    bool onGround = false;  // placed on the ground below the spawn point
    bool letGo = false;     // a fresh copy is let go at once
    bool explodes = false;
    std::array<std::string_view, 2> textures{};  // alternates, empty ones unused
};

// Fields left out of a row keep their defaults: the ramp's row turns physics off and ground
// placement on, and leaves it without letting go, exploding or alternate textures.
constexpr ItemRules kRules[] = {
    {"barrel", true, false, false, false, {"barrel_rust", "barrel_blue"}},
    {"crate", true, false, false, false, {"crate_dark", "crate_metal"}},
    {"ramp", false, true},
    {"barrel_bomb", true, false, false, true},
    {"pet_dog", true, true, true},
    {"pet_cat", true, true, true},
    {"pet_chick", true, true, true},
    {"tree", false, true},
    {"bush", false, true},
    {"cactus", false, true},
};

// An id without a row gets the defaults: physics on and everything else off. The result then holds
// a view of the caller's id, so it must not outlive that string.
ItemRules RulesFor(std::string_view id) {
    for (const ItemRules& rules : kRules) {
        if (rules.id == id)
            return rules;
    }
    return ItemRules{id};
}

GameObject& Child(Transform& parent, const std::string& name, Vector3 at = {}) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&parent, false);
    child.transform().SetLocalPosition(at);
    return child;
}

// Half sizes of the built-in unit primitives.
Vector3 UnitExtents(std::string_view mesh) {
    // Capsules and cylinders are two units tall and one wide; any other mesh is measured as a unit
    // cube.
    if (mesh == "Capsule" || mesh == "Cylinder")
        return Vector3(0.5f, 1.0f, 0.5f);
    return Vector3(0.5f, 0.5f, 0.5f);
}

// Grows the bounds by the meshes of the object and, by recursion, of all its descendants, in the
// root's frame. Inactive children count too.
void Encapsulate(const Transform& root, const GameObject& object, Bounds& bounds, bool& any) {
    if (const MeshFilter* mesh = object.GetComponent<MeshFilter>()) {
        const Vector3 e = UnitExtents(mesh->meshName());
        // The three bits of the corner number choose the signs of x, y and z: corner 5, binary
        // 101, is +x, -y, +z.
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local((corner & 1) ? e.x : -e.x, (corner & 2) ? e.y : -e.y,
                                (corner & 4) ? e.z : -e.z);
            // Going through world space and back into the root's frame cancels the root's own
            // placement, while the turns and scales of children still shape the box.
            const Vector3 point =
                root.InverseTransformPoint(object.transform().TransformPoint(local));
            // The first corner replaces the starting box instead of extending it, or the caller's
            // default around the origin would always be included.
            if (!any) {
                bounds = Bounds(point, Vector3::zero);
                any = true;
            } else {
                bounds.Encapsulate(point);
            }
        }
    }
    for (const Transform* child : object.transform().children())
        Encapsulate(root, child->gameObject(), bounds, any);
}

// A car of the inventory: the vehicles' own car (its view, body, collider,
// stream and hit points) with the car prop and the sandbox's link to it.
InventoryObject& BuildPlacedCar(GameObject& root) {
    // CarTemplates::Build must have run on this root already, so that there is a vehicle for the
    // link to find.
    InventoryCarObject& prop = root.AddComponent<InventoryCarObject>();
    root.AddComponent<SandboxVehicleLink>().vehicle = root.GetComponent<Vehicle>();
    return prop;
}

// What every other placed thing carries: the view, the model, a collider
// around it, the state stream and a damage receiver.
InventoryObject& BuildPlacedProp(GameObject& root, const CatalogueContent::Item& item,
                                 const CatalogueContent::Category& category,
                                 const ItemRules& rules) {
    root.AddComponent<NetworkView>();
    StandInModels::AttachForItem(root, item.id);
    // The collider stands on the ground whatever the model's shapes do.
    Bounds bounds = PropTemplates::ModelBounds(root);
    // The bottom is set to 0 and the top kept at 0.05 or more, which also stops the two from
    // swapping. A model from -0.5 to 0.5 gets a collider from 0 to 0.5, and one floating from 0.3
    // to 1.3 gets one from 0 to 1.3.
    Vector3 top = bounds.max();
    top.y = std::max(top.y, 0.05f);
    Vector3 bottom = bounds.min();
    bottom.y = 0.0f;
    bounds.SetMinMax(bottom, top);
    BoxCollider& box = root.AddComponent<BoxCollider>();
    box.SetSize(bounds.size());
    box.SetCenter(bounds.center);
    // This has to be added before the inventory component, because the receiver goes to the first
    // health owner it meets.
    if (rules.explodes)
        root.AddComponent<ExplodableObject>();
    // Mass follows the collider's diagonal, ten per metre and at least 1: a one-metre cube weighs
    // about 17.3.
    if (rules.physics)
        root.AddComponent<Rigidbody>().SetMass(std::max(1.0f, bounds.size().magnitude() * 10.0f));
    // A vehicle item that CarTemplates does not know ends up here: it still gets the car
    // component, but no vehicle link.
    InventoryObject& prop = category.type == InventoryCategoryType::Vehicles
                                ? root.AddComponent<InventoryCarObject>()
                                : root.AddComponent<InventoryObject>();
    root.AddComponent<PropStateSync>();
    // Hits reach the first health owner: the bomb's fuse before the prop's hit points.
    root.AddComponent<DamageReciver2>();
    return prop;
}

InventoryObject& BuildPlaced(GameObject& root, const CatalogueContent::Item& item,
                             const CatalogueContent::Category& category, std::uint8_t number) {
    const ItemRules rules = RulesFor(item.id);
    // The category alone is not enough; the car path also needs a car template with this item's
    // id.
    const bool car =
        category.type == InventoryCategoryType::Vehicles && CarTemplates::Find(item.id) != nullptr;
    if (car)
        CarTemplates::Build(root, item.id);
    InventoryObject& prop =
        car ? BuildPlacedCar(root) : BuildPlacedProp(root, item, category, rules);
    // The number is the item's place within its category, so it identifies an item only together
    // with categoryId.
    prop.id = number;
    prop.categoryId = category.id;
    prop.categoryType = category.type;
    prop.isPhysicsObject = rules.physics;
    prop.raycastGroundForSpawnPoint = rules.onGround;
    prop.shouldDeselectAfterCreation = rules.letGo;
    prop.itemIcon = Sprite(item.icon);
    // Unused slots are empty and skipped, so the barrel and the crate get two alternates each and
    // the other items none.
    for (std::string_view texture : rules.textures) {
        if (!texture.empty())
            prop.alternateTextures.push_back(std::make_shared<Texture2D>(std::string(texture)));
    }
    return prop;
}

struct Entry {
    CatalogueContent::Item item;
    CatalogueContent::Category category;
    std::uint8_t number = 0;
};

// The list is built on first use and kept for the whole process. If the catalogue fails to load it
// stays empty, and only the five world props get builders.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> out;
        const CatalogueContent::Result catalogue = CatalogueContent::LoadBuiltin();
        if (!catalogue.ok())
            return out;
        for (const CatalogueContent::Category& category : catalogue.data->inventory) {
            // Numbering restarts at 0 in each category and follows catalogue order, so inserting
            // an item shifts the numbers of those after it. The 8-bit type keeps numbers unique
            // for up to 256 items per category.
            std::uint8_t number = 0;
            for (const CatalogueContent::Item& item : category.items)
                out.push_back({item, category, number++});
        }
        return out;
    }();
    return entries;
}

// Calls add with a name and a builder for each template. Both ways of registering go through here,
// so they offer the same set. Each item's builder owns a copy of its entry.
template <class Add>
void ForEachBuilder(Add&& add) {
    for (const Entry& entry : Entries()) {
        add(entry.item.templateName, [entry](GameObject& root) {
            BuildPlaced(root, entry.item, entry.category, entry.number);
        });
    }
    add(PropTemplates::kTextSign, &PropTemplates::BuildTextSign);
    add(PropTemplates::kPiston, &PropTemplates::BuildPiston);
    add(PropTemplates::kPushBall, &PropTemplates::BuildPushBall);
    add(PropTemplates::kRollingBall, &PropTemplates::BuildRollingBall);
    add(PropTemplates::kDeadlyFloor, &PropTemplates::BuildDeadlyFloor);
}

}  // namespace

std::vector<std::string> PropTemplates::InventoryTemplateNames() {
    std::vector<std::string> names;
    for (const Entry& entry : Entries())
        names.push_back(entry.item.templateName);
    return names;
}

// Kept by hand beside the list in ForEachBuilder; a new world prop has to be added to both.
std::vector<std::string> PropTemplates::WorldPropNames() {
    return {kTextSign, kPiston, kPushBall, kRollingBall, kDeadlyFloor};
}

Bounds PropTemplates::ModelBounds(const GameObject& root) {
    // A root without any mesh keeps this default box, so a prop with no shapes still gets a
    // collider with some volume.
    Bounds bounds(Vector3::zero, Vector3(1, 1, 1));
    bool any = false;
    Encapsulate(root.transform(), root, bounds, any);
    return bounds;
}

void PropTemplates::BuildTextSign(GameObject& root) {
    Transform& top = root.transform();
    root.AddComponent<NetworkView>();
    GameObject& board = Child(top, "Board");
    StandInModels::AddBox(board, Vector3(2.0f, 1.2f, 0.1f),
                          StandInModels::SurfaceMaterial("platform"), Vector3(0, 1.6f, 0));
    StandInModels::AddBox(board, Vector3(0.1f, 1.0f, 0.1f), StandInModels::SurfaceMaterial("wall"),
                          Vector3(0, 0.5f, 0));
    // One box covers panel and post: the panel spans heights 1.0 to 2.2 and the post 0 to 1.0, so
    // a height of 2.2 centred at 1.1 reaches from the ground to the top. It is as wide as the
    // panel all the way down, beside the post too.
    board.AddComponent<BoxCollider>().SetSize(Vector3(2.0f, 2.2f, 0.1f));
    board.GetComponent<BoxCollider>()->SetCenter(Vector3(0, 1.1f, 0));

    RectTransform& canvasRect = RectTransform::Create("SignCanvas", &top);
    // The board's front face is at z -0.05, so the canvas sits one centimetre before it and is not
    // buried in the panel. At a scale of 0.01 its 190 by 110 units measure 1.9 by 1.1 metres,
    // leaving a 5 cm rim on the panel.
    canvasRect.SetLocalPosition(Vector3(0, 1.6f, -0.06f));
    canvasRect.SetSizeDelta(Vector2(190, 110));
    canvasRect.SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));
    canvasRect.gameObject().AddComponent<Canvas>().SetRenderMode(RenderMode::WorldSpace);
    RectTransform& textRect = RectTransform::Create("SignText", &canvasRect);
    textRect.SetAnchors(Vector2(0, 0), Vector2(1, 1));
    Text& text = textRect.gameObject().AddComponent<Text>();
    text.SetText("Text");
    text.SetFontSize(40);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetColor(Color(1, 1, 1, 1));

    // Players standing in front of the sign may edit it.
    BoxCollider& zone = root.AddComponent<BoxCollider>();
    zone.SetIsTrigger(true);
    zone.SetSize(Vector3(kSignZone, 3.0f, kSignZone));
    zone.SetCenter(Vector3(0, 1.5f, 0));

    TextProp& sign = root.AddComponent<TextProp>();
    sign.targetText = &text;
    sign.fonts = {"Default", "Bold Sans", "Serif", "Mono"};
}

void PropTemplates::BuildPiston(GameObject& root) {
    Transform& top = root.transform();
    root.AddComponent<NetworkView>();
    GameObject& base = Child(top, "Base");
    StandInModels::AddBox(base, Vector3(1.2f, 1.2f, 0.4f), StandInModels::SurfaceMaterial("wall"));
    // The base's front face is at z 0.2 and the head is half a metre deep on each side of its
    // centre, so at 0.7 the two touch. With a stroke of 2 the end point is at 2.7, and the head's
    // front face travels from 1.2 to 3.2. The points are siblings of the head, so they stay put
    // while it moves.
    GameObject& start = Child(top, "StartPoint", Vector3(0, 0, 0.7f));
    GameObject& end = Child(top, "EndPoint", Vector3(0, 0, 0.7f + kPistonStroke));
    GameObject& head = Child(top, "Head", Vector3(0, 0, 0.7f));
    StandInModels::AddBox(head, Vector3(1, 1, 1), StandInModels::SurfaceMaterial("cover"));
    // A collider without a body: the routine moves it by its transform.
    head.AddComponent<BoxCollider>();

    BoxCollider& zone = root.AddComponent<BoxCollider>();
    zone.SetIsTrigger(true);
    zone.SetSize(Vector3(kPistonZone, 3.0f, kPistonZone));

    PistonTrigger& piston = root.AddComponent<PistonTrigger>();
    piston.piston = &head.transform();
    piston.startPoint = &start.transform();
    piston.endPoint = &end.transform();
    // These are bit masks, not layer numbers: bit 0 selects layer 0, and layer 12 becomes 4096.
    piston.pushLayers = 1 << 0;
    piston.immovableLayers = 1 << kImmovableLayer;
    AudioSource& audio = Child(top, "Sound").AddComponent<AudioSource>();
    audio.SetPlayOnAwake(false);
    // A spatial blend of 1 makes the sound fully positional, heard from where the piston stands.
    audio.SetSpatialBlend(1.0f);
    piston.audioSource = &audio;
    piston.extendSound = AudioClip("piston_extend", 0.4f);
    piston.retractSound = AudioClip("piston_retract", 0.4f);
    piston.steamParticles =
        &Child(top, "Steam", Vector3(0, 0.7f, 0.3f)).AddComponent<ParticleSystem>();
}

namespace {

// The radius sizes the collider only; the model is attached without it, so a different radius
// needs a model to match.
void BuildBall(GameObject& root, float radius) {
    StandInModels::Attach(root, "pickup", "ball");
    root.AddComponent<SphereCollider>().SetRadius(radius);
    root.AddComponent<Rigidbody>().SetMass(2.0f);
}

}  // namespace

void PropTemplates::BuildPushBall(GameObject& root) {
    BuildBall(root, 0.5f);
    root.AddComponent<BallPushByBullet>();
}

void PropTemplates::BuildRollingBall(GameObject& root) {
    BuildBall(root, 0.5f);
    root.AddComponent<RollingBall>();
}

void PropTemplates::BuildDeadlyFloor(GameObject& root) {
    // The floor has no model of its own, and as a trigger it lets bodies pass into it instead of
    // holding them up.
    BoxCollider& volume = root.AddComponent<BoxCollider>();
    volume.SetIsTrigger(true);
    volume.SetSize(Vector3(20, 1, 20));
    root.AddComponent<FloorTrigger>();
}

void PropTemplates::RegisterAll() {
    static std::once_flag once;
    std::call_once(once, [] {
        ForEachBuilder([](std::string name, TemplateLibrary::Builder builder) {
            TemplateLibrary::RegisterBuilder(std::move(name), std::move(builder));
        });
    });
}

// Unlike RegisterAll this has no once guard: each call hands the given library the full set.
void PropTemplates::AddTo(TemplateLibrary& templates) {
    ForEachBuilder([&](std::string name, TemplateLibrary::Builder builder) {
        templates.AddBuilder(std::move(name), std::move(builder));
    });
}

}  // namespace sk
