/*
 * Turns the match bed's worlds into sandbox worlds and drives them as players would: place a prop,
 * aim at it, pick it up. Each world is prepared with templates and catalogue before it enters the
 * room, whether at construction or as a late joiner. A prop is known across worlds by its network
 * view id, which Place returns and the lookups and pick-up take. Lookups give null when a world
 * lacks the object.
 */
#include "sandbox/testing/SandboxBed.h"

#include <mutex>
#include <set>

#include "content/catalogue/CatalogueContent.h"
#include "content/maps/MapSceneBuilder.h"
#include "content/props/PropTemplates.h"
#include "content/sandbox/SandboxHud.h"
#include "content/vehicles/CarTemplates.h"
#include "content/weapons/WeaponTemplates.h"
#include "core/catalogue/DataModel.h"
#include "platform/base/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/World.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/ui/EventSystem.h"

namespace sk::testing {

namespace {

// The part list belongs to the process and not to one bed. Without the once flag, a second bed
// would register the HUD again.
void AddSandboxParts() {
    static std::once_flag once;
    std::call_once(once, [] {
        MapSceneBuilder::AddPart("Sandbox", [](World& w) { SandboxHud::AddObjects(w); });
    });
}

}  // namespace

SandboxBed::SandboxBed(std::size_t worlds, int streamRate, LinkConditions conditions,
                       float frameTime)
    : MatchBed(worlds, streamRate, conditions, frameTime) {
    AddSandboxParts();
    // Comes after the HUD part is registered, and before Start loads the match.
    for (std::size_t i = 0; i < worlds; ++i)
        PrepareSandboxWorld(i);
    Step(2);  // the catalogues start
}

void SandboxBed::PrepareSandboxWorld(std::size_t i) {
    World& w = world(i);
    // Canvases fit the screen every frame, so the aim marker sits in its middle.
    w.Service<EventSystem>();
    // Before the catalogue, which would otherwise stub the templates it finds missing.
    WeaponTemplates::RegisterAll();
    CarTemplates::AddTo(w.templates());  // the wheels of the inventory's cars
    PropTemplates::AddTo(w.templates());
    SandboxHud::AddTo(w.templates());
    On(i, [] { CatalogueContent::CreateDataModel(); });
}

bool SandboxBed::Start() {
    return StartMatch(GameMode::Sandbox, MapID::Island, kRoom);
}

// The transport is replaced before the joiner enters, so that the entry itself already runs over
// it. The index is returned even when entering or choosing a team fails, so a caller that depends
// on the spawn has to check for it.
std::size_t SandboxBed::Join(std::shared_ptr<Transport> transport) {
    const std::size_t i = AddPlayer();
    if (transport != nullptr)
        client(i).UseTransport(std::move(transport), "room");
    PrepareSandboxWorld(i);
    Step(2);
    if (!Enter(i, kRoom, GameMode::Sandbox) || !ChooseTeam(i, TeamID::None))
        return i;
    StepUntil([&] { return EveryoneSeesEveryone(); });
    return i;
}

// Null until world i has a character of its own.
PlayerInventaryManager* SandboxBed::Manager(std::size_t i) {
    CharacterMotor* ours = Ours(i);
    return ours != nullptr ? ours->GetComponent<PlayerInventaryManager>() : nullptr;
}

PlayerInventaryManager* SandboxBed::ManagerCopy(std::size_t i, std::size_t j) {
    CharacterMotor* copy = CopyOf(i, j);
    return copy != nullptr ? copy->GetComponent<PlayerInventaryManager>() : nullptr;
}

InventoryObject* SandboxBed::Template(std::size_t i, const std::string& templateName) {
    GameObject* original = world(i).templates().Find(templateName);
    return original != nullptr ? original->GetComponent<InventoryObject>() : nullptr;
}

// Finds the new prop by comparing view ids before and after the spawn. If the world held 5 and 9
// and now holds 5, 9 and 12, the result is 12. Both scans run in the same call with no frame
// between them, so props arriving from other worlds cannot be mistaken for the placed one.
std::int32_t SandboxBed::Place(std::size_t i, const std::string& templateName) {
    std::int32_t placed = 0;
    On(i, [&] {
        PlayerInventaryManager* manager = Manager(i);
        if (manager == nullptr)
            return;
        std::set<std::int32_t> before;
        for (InventoryObject* prop : Object::FindObjectsOfType<InventoryObject>(true)) {
            // Props without a network view have no id to compare and are left out of both scans.
            if (const NetworkView* view = prop->networkView())
                before.insert(view->viewId());
        }
        manager->SpawnFromInventory(Template(i, templateName));
        for (InventoryObject* prop : Object::FindObjectsOfType<InventoryObject>(true)) {
            const NetworkView* view = prop->networkView();
            if (view != nullptr && before.count(view->viewId()) == 0)
                placed = view->viewId();
        }
    });
    return placed;
}

void SandboxBed::AimAt(std::size_t i, Vector3 target) {
    On(i, [&] {
        Camera* camera = Camera::main();
        if (camera == nullptr)
            return;
        // Two units above the target and six behind it along z: for a target at (0, 1, 0) the
        // camera stands at (0, 3, -6). Without a main camera nothing moves.
        camera->transform().SetPosition(target + Vector3(0, 2.0f, -6.0f));
        camera->transform().LookAt(target);
    });
}

bool SandboxBed::PickUp(std::size_t i, std::int32_t viewId) {
    InventoryObject* prop = Prop(i, viewId);
    PlayerInventaryManager* manager = Manager(i);
    if (prop == nullptr || manager == nullptr)
        return false;
    Vector3 target;
    On(i, [&] {
        const Collider* collider = prop->GetComponent<Collider>();
        // The centre of the collider is preferred because an object's origin may lie at its edge
        // or outside its body, where the aim would miss.
        target = collider != nullptr ? collider->bounds().center : prop->transform().position();
    });
    AimAt(i, target);
    bool picked = false;
    // Follows the aiming without a frame in between, so nothing can move the camera away first.
    // False can mean a missing prop, a missing manager or a refused pick-up.
    On(i, [&] { picked = manager->TrySelectAimedItem(); });
    return picked;
}

InventoryObject* SandboxBed::Prop(std::size_t i, std::int32_t viewId) {
    NetworkView* view = View(i, viewId);
    return view != nullptr ? view->GetComponent<InventoryObject>() : nullptr;
}

// Not the opposite of NobodyHasProp: while a prop has reached only some of the worlds, both return
// false. Wait for the one that is meant.
bool SandboxBed::EveryoneHasProp(std::int32_t viewId) {
    for (std::size_t i = 0; i < size(); ++i) {
        if (Prop(i, viewId) == nullptr)
            return false;
    }
    return true;
}

bool SandboxBed::NobodyHasProp(std::int32_t viewId) {
    for (std::size_t i = 0; i < size(); ++i) {
        if (Prop(i, viewId) != nullptr)
            return false;
    }
    return true;
}

void SandboxBed::SetRoomRule(const std::string& key, Value value) {
    service.SetRoomPropertyAsOperator(kRoom, key, std::move(value));
}

// Counts entries, not occurrences; an entry that contains the text twice adds one.
int SandboxBed::LogCount(std::size_t i, const std::string& text) {
    int count = 0;
    for (const LogEntry& entry : world(i).log().Entries())
        count += Format::Contains(entry.text, text) ? 1 : 0;
    return count;
}

}  // namespace sk::testing
