#include "content/characters/CharacterTemplates.h"

#include <memory>
#include <mutex>

#include "character/clothing/PlayerClothingManager.h"
#include "character/damage/CombatLayers.h"
#include "character/damage/DamageReciver2.h"
#include "character/motor/BodyPartDmgReceiver.h"
#include "character/motor/CharacterMotor.h"
#include "character/pickups/CharacterPickups.h"
#include "character/seats/CharacterSeat.h"
#include "character/weapons/PlayerWeaponManager.h"
#include "content/animation/CharacterAnimationContent.h"
#include "content/catalogue/CatalogueContent.h"
#include "content/controls/PlayerViewScene.h"
#include "content/gear/GearTemplates.h"
#include "content/models/StandInModels.h"
#include "content/sandbox/SandboxCharacterParts.h"
#include "content/weapons/WeaponTemplates.h"
#include "core/catalogue/ShopItem.h"
#include "match/chat/ChatController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/BoxCollider.h"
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

// The bone at `path` of the stand-in model under `body`; the body itself when
// the model has no such bone.
Transform& Bone(Transform& body, std::string_view path) {
    Transform* bone = body.Find(std::string(StandInModels::kModelObject) + "/" + std::string(path));
    return bone != nullptr ? *bone : body;
}

// A slot container with its wearables, each a box of `size` coloured by its
// id and hidden until worn.
Transform& AddSlot(Transform& parent, const CharacterTemplates::Slot& slot, Vector3 at,
                   Vector3 size) {
    Transform& container = Child(parent, slot.container, at).transform();
    for (const std::string& id : slot.ids) {
        GameObject& item = Child(container, id);
        item.AddComponent<ShopItem>().id = id;
        StandInModels::AddBox(item, size,
                              StandInModels::ColorMaterial(StandInModels::PrimaryColor(id)));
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

// A collider hits are scored on: a trigger box on the body-part layer that
// hands its hits to the character, scaled by `multiplier`.
void AddBodyPart(Transform& bone, const char* name, BodyPart part, float multiplier, Vector3 at,
                 Vector3 size) {
    GameObject& object = Child(bone, name, at);
    object.SetTag("BodyPart");
    object.SetLayer(CombatLayers::kBodyPart);
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    BodyPartDmgReceiver& receiver = object.AddComponent<BodyPartDmgReceiver>();
    receiver.bodyPart = part;
    receiver.damageMultiplier = multiplier;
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
    // Bullets pass the capsule and strike the body parts.
    root.SetLayer(CombatLayers::kPlayer);
    // Grenades burst on contact with a player.
    root.SetTag("Player");
    root.AddComponent<NetworkView>();
    CharacterController& capsule = root.AddComponent<CharacterController>();
    capsule.SetRadius(kRadius);
    capsule.SetHeight(kHeight);
    capsule.SetCenter({0, kHeight * 0.5f, 0});
    PlayerWeaponManager& weapons = root.AddComponent<PlayerWeaponManager>();
    PlayerClothingManager& clothing = root.AddComponent<PlayerClothingManager>();

    // The body: the stand-in model first, so a team tint lands on it before
    // any wearable. Wearables hang on the bones they follow.
    GameObject& bodyObject = Child(top, "Body");
    Transform& body = bodyObject.transform();
    StandInModels::AttachForItem(bodyObject, id);
    Transform& head = Bone(body, "Hips/Spine/Chest/Neck/Head");
    Transform& chest = Bone(body, "Hips/Spine/Chest");
    Transform& hips = Bone(body, "Hips");
    clothing.HeadContainer = &head;
    clothing.hatsContainer = &AddSlot(head, SlotNamed("Hats"), {0, 0.3f, 0}, {0.3f, 0.12f, 0.3f});
    clothing.eyesContainer =
        &AddSlot(head, SlotNamed("Eyes"), {0, 0.15f, 0.14f}, {0.22f, 0.06f, 0.03f});
    clothing.beaksContainer =
        &AddSlot(head, SlotNamed("Beaks"), {0, 0.06f, 0.15f}, {0.1f, 0.06f, 0.1f});
    clothing.earringsContainer =
        &AddSlot(head, SlotNamed("Earrings"), {0.14f, 0.08f, 0}, {0.03f, 0.05f, 0.03f});
    clothing.suitsContainer =
        &AddSlot(chest, SlotNamed("Suits"), {0, 0.1f, 0}, {0.48f, 0.3f, 0.28f});
    clothing.packsContainer =
        &AddSlot(chest, SlotNamed("Packs"), {0, 0.1f, -0.2f}, {0.34f, 0.36f, 0.14f});
    clothing.tailsContainer =
        &AddSlot(hips, SlotNamed("Tails"), {0, 0, -0.16f}, {0.1f, 0.1f, 0.3f});
    clothing.shoesContainer =
        &AddSlot(body, SlotNamed("Shoes"), {0, 0.04f, 0.05f}, {0.36f, 0.08f, 0.26f});
    Transform& guns =
        Child(Bone(body, "Hips/Spine/Chest/UpperArm_R/LowerArm_R/Hand_R/Weapon_R"), "Guns")
            .transform();
    clothing.gunsContainer = &guns;
    weapons.gunsContainer = &guns;
    WeaponTemplates::AddTo(guns.gameObject());
    AddBodyPart(chest, "BodyHitbox", BodyPart::Body, kBodyMultiplier, {0, -0.15f, 0},
                {0.5f, 0.9f, 0.35f});
    AddBodyPart(head, "HeadHitbox", BodyPart::Head, kHeadMultiplier, {0, 0.13f, 0},
                {0.3f, 0.3f, 0.3f});

    CharacterMotor& motor = root.AddComponent<CharacterMotor>();
    // Healing reaches the character through its own receiver.
    root.AddComponent<DamageReciver2>();
    // The chat's calls travel on the character's view.
    root.AddComponent<ChatController>();
    motor.characterController = &capsule;
    motor.playerWeaponManager = &weapons;
    motor.playerClothingManager = &clothing;
    motor.SpeedValue = kRunSpeed;
    motor.bodyContainer = &body;
    motor.hudPivot = &Child(top, "HudPivot", {0, kHeight + 0.3f, 0}).transform();
    motor.grenagePivot = &Child(top, "GrenadePivot", {0.3f, kHeight * 0.8f, 0.4f}).transform();
    GameObject& shadow = Child(top, "ShadowPlane", {0, 0.02f, 0});
    StandInModels::AddBox(shadow, {0.8f, 0.01f, 0.8f},
                          StandInModels::ColorMaterial(Color(0, 0, 0, 0.4f)));
    motor.shadowPlane = &shadow;
    // The shadow lies on the level and vehicles, never on characters or smoke.
    motor.shadowPlaneLayers = ~((1 << 2) | (1 << CombatLayers::kPlayer) |
                                (1 << CombatLayers::kBodyPart) | (1 << CombatLayers::kSmoke));
    motor.footstepsAudio = &Sound(top, "Footsteps");
    motor.BonusAudioSource = &Sound(top, "BonusSounds");
    motor.bonusSounds.jump = AudioClip("jump", 0.3f);
    motor.bonusSounds.grounded = AudioClip("grounded", 0.3f);
    motor.bonusSounds.lifeHeart = AudioClip("life_heart", 0.5f);
    motor.bonusSounds.ammo = AudioClip("ammo", 0.5f);
    motor.killSXs = {AudioClip("kill_1", 0.6f), AudioClip("kill_2", 0.6f)};
    // The jetpack on the back, and steps that sound like the ground.
    GearTemplates::AddJetPack(root, chest);
    GearTemplates::AddFootsteps(root);
    // Bonuses and loot walked into.
    root.AddComponent<CharacterPickups>();
    // Vehicle entry zones and seats; its calls travel on the character's view.
    root.AddComponent<CharacterSeat>();
    // The body's animation: its clips fire the weapon's shots on every copy.
    CharacterAnimationContent::AddTo(root, bodyObject);
    SandboxCharacterParts::AddTo(root);
    // The third-person follow settings before a weapon changes them, and the
    // controller that lends our view to cameras in the world.
    PlayerViewScene::AddToCharacter(root);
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
