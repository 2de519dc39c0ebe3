#include "content/characters/CharacterTemplates.h"

#include <memory>
#include <mutex>

#include "character/clothing/PlayerClothingManager.h"
#include "character/motor/CharacterMotor.h"
#include "character/weapons/PlayerWeaponManager.h"
#include "content/catalogue/CatalogueContent.h"
#include "core/catalogue/ShopItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Material.h"
#include "platform/media/MeshFilter.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/CharacterController.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {

namespace {

GameObject& Child(Transform& parent, const std::string& name, Vector3 at = {}) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&parent, false);
    child.transform().SetLocalPosition(at);
    return child;
}

void Model(GameObject& object, const std::string& mesh, Color color) {
    object.AddComponent<MeshFilter>().SetMeshName(mesh);
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetMeshName(mesh);
    auto material = std::make_shared<Material>();
    material->SetColor(color);
    renderer.SetSharedMaterial(std::move(material));
}

// A slot container with its wearables, each hidden until worn.
Transform& AddSlot(Transform& parent, const CharacterTemplates::Slot& slot, Vector3 at) {
    Transform& container = Child(parent, slot.container, at).transform();
    for (const std::string& id : slot.ids) {
        GameObject& item = Child(container, id);
        item.AddComponent<ShopItem>().id = id;
        Model(item, "wear_" + id, Color(1, 1, 1, 1));
        item.SetActive(false);
    }
    return container;
}

const CharacterTemplates::Slot& SlotNamed(std::string_view container) {
    for (const CharacterTemplates::Slot& slot : CharacterTemplates::Wardrobe()) {
        if (container == slot.container)
            return slot;
    }
    static const CharacterTemplates::Slot kNone{"", {}};
    return kNone;
}

AudioSource& Sound(Transform& parent, const char* name) {
    AudioSource& source = Child(parent, name).AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetSpatialBlend(1.0f);
    return source;
}

}  // namespace

const std::vector<CharacterTemplates::Slot>& CharacterTemplates::Wardrobe() {
    static const std::vector<Slot> kWardrobe{
        {"Hats", {"cap", "crown", "top_hat", "cowboy_hat"}},
        {"Eyes", {"eyes_round", "eyes_angry", "sunglasses"}},
        {"Beaks", {"beak_smile", "beak_open", "beak_whistle"}},
        {"Shoes", {"sneakers", "boots"}},
        {"Suits", {"suit_police", "suit_ninja", "suit_tuxedo"}},
        {"Packs", {"backpack", "wings"}},
        {"Tails", {"tail_fox", "tail_peacock"}},
        {"Earrings", {"earring_gold", "earring_star"}},
    };
    return kWardrobe;
}

std::vector<std::string> CharacterTemplates::CharacterIds() {
    static const std::vector<std::string> kIds = [] {
        std::vector<std::string> ids;
        const CatalogueContent::Result catalogue = CatalogueContent::LoadBuiltin();
        if (catalogue.ok()) {
            for (const CatalogueContent::Item& item : catalogue.data->characters)
                ids.push_back(item.id);
        }
        return ids;
    }();
    return kIds;
}

void CharacterTemplates::Build(GameObject& root, std::string_view id) {
    Transform& top = root.transform();
    root.AddComponent<NetworkView>();
    CharacterController& capsule = root.AddComponent<CharacterController>();
    capsule.SetRadius(kRadius);
    capsule.SetHeight(kHeight);
    capsule.SetCenter({0, kHeight * 0.5f, 0});
    PlayerWeaponManager& weapons = root.AddComponent<PlayerWeaponManager>();
    PlayerClothingManager& clothing = root.AddComponent<PlayerClothingManager>();

    // The body: the model first, so a team tint finds it before any wearable.
    Transform& body = Child(top, "Body").transform();
    Model(Child(body, "Model"), kBodyMesh, Color(1, 1, 1, 1));
    Transform& head = Child(body, "Head", {0, kHeight * 0.8f, 0}).transform();
    clothing.HeadContainer = &head;
    clothing.hatsContainer = &AddSlot(head, SlotNamed("Hats"), {0, kHeight * 0.2f, 0});
    clothing.eyesContainer = &AddSlot(head, SlotNamed("Eyes"), {0, 0, kRadius});
    clothing.beaksContainer = &AddSlot(head, SlotNamed("Beaks"), {0, -0.1f, kRadius});
    clothing.shoesContainer = &AddSlot(body, SlotNamed("Shoes"), {0, 0, 0});
    clothing.suitsContainer = &AddSlot(body, SlotNamed("Suits"), {0, kHeight * 0.5f, 0});
    clothing.packsContainer = &AddSlot(body, SlotNamed("Packs"), {0, kHeight * 0.6f, -kRadius});
    clothing.tailsContainer = &AddSlot(body, SlotNamed("Tails"), {0, kHeight * 0.3f, -kRadius});
    clothing.earringsContainer = &AddSlot(head, SlotNamed("Earrings"), {kRadius, 0, 0});
    Transform& guns = Child(top, "Guns", {kRadius, kHeight * 0.55f, kRadius}).transform();
    clothing.gunsContainer = &guns;
    weapons.gunsContainer = &guns;

    CharacterMotor& motor = root.AddComponent<CharacterMotor>();
    motor.characterController = &capsule;
    motor.playerWeaponManager = &weapons;
    motor.playerClothingManager = &clothing;
    motor.SpeedValue = kRunSpeed;
    motor.bodyContainer = &body;
    motor.hudPivot = &Child(top, "HudPivot", {0, kHeight + 0.3f, 0}).transform();
    motor.grenagePivot = &Child(top, "GrenadePivot", {0.3f, kHeight * 0.8f, 0.4f}).transform();
    GameObject& shadow = Child(top, "ShadowPlane", {0, 0.02f, 0});
    Model(shadow, "BlobShadow", Color(0, 0, 0, 0.5f));
    motor.shadowPlane = &shadow;
    motor.footstepsAudio = &Sound(top, "Footsteps");
    motor.BonusAudioSource = &Sound(top, "BonusSounds");
    motor.bonusSounds.jump = AudioClip("jump", 0.3f);
    motor.bonusSounds.grounded = AudioClip("grounded", 0.3f);
    motor.bonusSounds.lifeHeart = AudioClip("life_heart", 0.5f);
    motor.bonusSounds.ammo = AudioClip("ammo", 0.5f);
    motor.playerInfo.name = std::string(id);
}

void CharacterTemplates::RegisterAll() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const std::string& id : CharacterIds())
            TemplateLibrary::RegisterBuilder(id, [id](GameObject& root) { Build(root, id); });
    });
}

void CharacterTemplates::AddTo(TemplateLibrary& templates) {
    for (const std::string& id : CharacterIds())
        templates.AddBuilder(id, [id](GameObject& root) { Build(root, id); });
}

}  // namespace sk
