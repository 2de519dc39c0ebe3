/*
 * Boots one or more simulated devices against a shared in-process cloud and gives tests the means
 * to drive them frame by frame. Each device is a world in worlds_, and On() makes that world
 * current while a piece of test code runs. Step() advances the devices together, and the waiting
 * helpers are built on it, so a cloud call is started inside On() and awaited outside. Managers,
 * coin store and catalogue are not part of booting: a test creates the ones it needs, and again
 * after a Restart().
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/catalogue/DataModel.h"
#include "core/catalogue/LocalStore.h"
#include "core/catalogue/ShopItem.h"
#include "core/session/GameSession.h"
#include "core/session/StorageController.h"
#include "core/shop/CloudLoadoutSave.h"
#include "core/shop/CloudShopSave.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/tests/CloudTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/World.h"
#include "sandbox/inventory/InventoryObject.h"

namespace sk::shoptest {

// Seconds per frame unless a test changes frameTime, so 10 frames make one second. Boot also uses
// it as the fixed time step.
inline constexpr float kFrame = 0.1f;

// Devices (worlds) with data folders of their own against one embedded cloud.
// A device can be restarted: its world is destroyed and made again on the same
// data folder, so its preferences and device id survive as on a phone.
class ShopTestBed : public ::testing::Test {
protected:
    // The cloud core is opened first because Boot connects each device to it. Slots are added one
    // at a time because Boot steps all worlds while it waits: with two empty slots added up front,
    // booting device 0 would step the still empty slot of device 1.
    explicit ShopTestBed(std::size_t devices = 1) {
        core = sk::testing::OpenCore(sk::testing::QuickCoreSettings(folder.path() / "cloud.db"));
        for (std::size_t i = 0; i < devices; ++i) {
            worlds_.emplace_back();
            Boot(i);
        }
    }
    // The worlds go first, while the cloud core and the data folder they use still exist.
    ~ShopTestBed() override {
        for (auto& world : worlds_)
            world.reset();
    }

    // An index beyond the device count throws from at(). The reference ends with the next Restart
    // of that device.
    World& world(std::size_t device = 0) { return *worlds_.at(device); }
    CloudServices& cloud(std::size_t device = 0) { return world(device).Service<CloudServices>(); }
    FaultInjectingBackend& faults(std::size_t device = 0) { return cloud(device).Faults(); }

    // Runs `fn` with the device's world current.
    template <class Fn>
    decltype(auto) On(std::size_t device, Fn&& fn) {
        // The scope lasts until fn has returned. With decltype(auto) a lambda declared to return
        // T& yields the object itself, while one without a return type yields a copy, so callers
        // that want a reference have to spell it out.
        World::Scope scope(world(device));
        return fn();
    }

    // Devices take turns within a frame: device 0 runs frame 1, device 1 runs frame 1, then both
    // run frame 2. None gets ahead, so uploads started in the same frame on two devices can
    // overlap.
    void Step(int frames = 1) {
        for (int f = 0; f < frames; ++f) {
            for (auto& w : worlds_)
                w->Step(frameTime);
        }
    }
    // Adding 0.5 rounds to the nearest frame. A plain cast would drop a frame when the division
    // lands just below a whole number, such as 27.99 for 2.8 seconds.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / frameTime + 0.5f)); }
    // The condition is tested before the first step, so one that already holds costs no frames,
    // and once more after the last step. It is called with no device scope set up here, so a
    // condition that reads world state needs its own On.
    bool StepUntil(const std::function<bool()>& done, int frames = 100) {
        for (int f = 0; f < frames; ++f) {
            if (done())
                return true;
            Step();
        }
        return done();
    }
    // A failed ASSERT leaves this function but not the calling test, which goes on with a future
    // that is not ready.
    template <class F>
    void Await(const F& future, int frames = 100) {
        ASSERT_TRUE(StepUntil([&] { return future.IsReady(); }, frames));
    }

    // Destroys the device's world and boots it again on the same folder.
    void Restart(std::size_t device) {
        // The old world is released before the new one opens the same folder. References to its
        // objects, including managers and the catalogue, are invalid afterwards, and the test has
        // to sign in again to refill the session.
        worlds_.at(device).reset();
        Boot(device);
    }

    // Returns the player id. The check for readiness in front of Value() keeps a timed-out call
    // from reading a result that is not there.
    std::string SignUp(std::size_t device, const std::string& user) {
        auto done = On(device, [&] { return cloud(device).Auth().SignUp(user, kPassword); });
        EXPECT_TRUE(StepUntil([&] { return done.IsReady(); }));
        EXPECT_TRUE(done.IsReady() && done.Value().ok());
        return Session(device);
    }
    // For an account that already exists, for example on a second device after SignUp on the
    // first. Both use the same fixed password, so the user name is enough.
    std::string SignIn(std::size_t device, const std::string& user) {
        auto done = On(device, [&] { return cloud(device).Auth().SignIn(user, kPassword); });
        EXPECT_TRUE(StepUntil([&] { return done.IsReady(); }));
        EXPECT_TRUE(done.IsReady() && done.Value().ok());
        return Session(device);
    }

    // The device's session, filled from the signed-in account; returns the player id.
    std::string Session(std::size_t device) {
        // An empty player id leaves the session marked as not logged in.
        return On(device, [&] {
            GameSession& session = GameSession::FindOrCreate();
            session.userId = cloud(device).Auth().PlayerId();
            session.isLoggedIn = !session.userId.empty();
            return session.userId;
        });
    }

    // Makes a new object at each call and does not look for an existing one, so call it once per
    // boot for a given manager.
    template <class T>
    T& Manager(std::size_t device, const char* name) {
        return On(device, [&]() -> T& { return GameObject::Create(name).AddComponent<T>(); });
    }
    CloudShopSave& Shop(std::size_t device = 0) {
        return Manager<CloudShopSave>(device, CloudShopSave::kObjectName);
    }
    CloudLoadoutSave& Loadout(std::size_t device = 0) {
        return Manager<CloudLoadoutSave>(device, CloudLoadoutSave::kObjectName);
    }
    StorageController& Storage(std::size_t device = 0) {
        return Manager<StorageController>(device, StorageController::kObjectName);
    }
    // Does not go through Manager() because the salt has to be set before the store becomes
    // active. The salt is the same at each call, so a store made after a restart works with the
    // same value.
    LocalStore& Coins(std::size_t device = 0) {
        return On(device, [&]() -> LocalStore& {
            GameObject& object = GameObject::Create(LocalStore::kObjectName);
            object.SetActive(false);
            LocalStore& store = object.AddComponent<LocalStore>();
            store.balanceSalt = "abcdefghijklmnopqrstuvwxyz";
            object.SetActive(true);
            return store;
        });
    }

    // A catalogue with two characters, wearable pieces under the first one,
    // two weapons, a vehicle, a bodyguard and a pet whose item sits on a child:
    //   chick (free): hats cap (free), crown, halo; shoes boots; earring ring (free)
    //   robot, pistol (free), rifle, jeep, guard, dog
    DataModel& Catalogue(std::size_t device = 0) {
        DataModel& model = On(device, [&]() -> DataModel& {
            TemplateLibrary& templates = world(device).templates();
            // Children made in a build scope become parts of their template.
            std::optional<World::BuildScope> build(std::in_place, world(device));
            GameObject& chick = Item(templates, "Chick", "chick", true);
            Piece(chick, "cap", true);
            Piece(chick, "crown", false);
            Piece(chick, "halo", false);
            Piece(chick, "boots", false);
            Piece(chick, "ring", true);
            GameObject& robot = Item(templates, "Robot", "robot", false);
            GameObject& pistol = Item(templates, "Pistol", "pistol", true);
            GameObject& rifle = Item(templates, "Rifle", "rifle", false);
            GameObject& jeep = Item(templates, "Jeep", "jeep", false);
            GameObject& guard = Item(templates, "Guard", "guard", false);
            GameObject& dog = templates.Create("Dog");
            InventoryObject& dogObject = dog.AddComponent<InventoryObject>();
            GameObject& dogModel = world(device).CreateGameObject("DogModel");
            dogModel.transform().SetParent(&dog.transform());
            dogModel.AddComponent<ShopItem>().id = "dog";
            // Ends the build scope before the DataModel object is made; otherwise that object
            // would be created as part of a template and not as a live one.
            build.reset();

            GameObject& object = GameObject::Create(DataModel::kObjectName);
            // Inactive until its lists are filled, so the catalogue does not start on empty ones.
            object.SetActive(false);
            DataModel& catalogue = object.AddComponent<DataModel>();
            catalogue.Players = {Handle<GameObject>(chick), Handle<GameObject>(robot)};
            catalogue.Weapons = {Handle<GameObject>(pistol), Handle<GameObject>(rifle)};
            catalogue.Vehicles = {Handle<GameObject>(jeep)};
            catalogue.Bodyguards = {Handle<GameObject>(guard)};
            InventoryCategory pets;
            pets.categoryType = InventoryCategoryType::Pets;
            pets.items = {Handle<InventoryObject>(dogObject)};
            catalogue.InventoryCategories = {pets};
            object.SetActive(true);
            return catalogue;
        });
        // Waits until the templates are loaded, so a caller can use the catalogue at once. The
        // flag is read inside On because it belongs to the device's world.
        EXPECT_TRUE(
            StepUntil([&] { return On(device, [] { return *DataModel::templatesLoaded; }); }));
        return model;
    }

    // The owned flag of a catalogue item as ShopItem::IsOwned tells it.
    bool Owned(std::size_t device, const std::string& id) {
        // Without a catalogue the answer is a quiet false, while an unknown id also fails the
        // test, so a misspelt id cannot pass as an item that is not owned.
        return On(device, [&] {
            DataModel* catalogue = (*DataModel::instance).Get();
            if (catalogue == nullptr)
                return false;
            for (ShopItem* item : AllItems(*catalogue)) {
                if (item->id == id)
                    return item->IsOwned();
            }
            ADD_FAILURE() << "no catalogue item " << id;
            return false;
        });
    }

    // Reads the cloud core directly, so it shows what has arrived there and not what a device
    // still holds back. A failed load, a missing key and an empty list all give an empty result;
    // CloudKey tells a missing key from an empty list.
    std::vector<std::string> CloudList(const std::string& playerId, const std::string& key) {
        auto all = core->OperatorLoadAll(playerId);
        if (!all.ok())
            return {};
        auto found = all.value().find(key);
        if (found == all.value().end())
            return {};
        return found->second.AsStringList();
    }
    std::optional<CloudValue> CloudKey(const std::string& playerId, const std::string& key) {
        auto all = core->OperatorLoadAll(playerId);
        if (!all.ok())
            return std::nullopt;
        auto found = all.value().find(key);
        if (found == all.value().end())
            return std::nullopt;
        return found->second;
    }

    // An absent key reads as "<absent>", which keeps it apart from a stored empty string.
    std::string Pref(std::size_t device, const std::string& key) {
        return On(device, [&] { return PlayerPrefs::GetString(key, "<absent>"); });
    }
    bool Logged(std::size_t device, const std::string& text, LogLevel level = LogLevel::Info) {
        return world(device).log().Contains(text, level);
    }

    static constexpr const char* kPassword = sk::testing::kGoodPassword;

    // A test may change this between steps. The fixed time step was set at boot and stays at
    // kFrame.
    float frameTime = kFrame;

    // Declared before the core and the worlds, so it is destroyed after both.
    sk::testing::TempFolder folder;
    std::shared_ptr<CloudServiceCore> core;

private:
    // The folder name and the seed depend on the device number alone, so a restarted device finds
    // its old data and gets the same seed, while two devices differ in both. The wait for the
    // cloud steps the other devices too, so restarting one lets time pass on all of them.
    void Boot(std::size_t device) {
        WorldOptions options;
        options.name = "device" + std::to_string(device);
        options.dataFolder = folder.path() / options.name;
        std::filesystem::create_directories(options.dataFolder);
        options.seed = device + 1;
        options.fixedDeltaTime = kFrame;
        worlds_.at(device) = std::make_unique<World>(options);
        CloudServices& services = cloud(device);
        services.UseEmbedded(core, EmbeddedCloudMode::Inline);
        services.Faults();
        auto started = On(device, [&] { return services.Initialize(); });
        EXPECT_TRUE(StepUntil([&] { return started.IsReady(); }, 20));
    }

    static GameObject& Item(TemplateLibrary& templates, const std::string& name,
                            const std::string& id, bool free) {
        GameObject& root = templates.Create(name);
        ShopItem& item = root.AddComponent<ShopItem>();
        item.id = id;
        item.price = free ? 0 : 100;
        item.isFreeGood = free;
        return root;
    }
    // Created through the character's own world and then attached to the character, which makes it
    // part of that template. The caller has to hold a build scope open.
    void Piece(GameObject& character, const std::string& id, bool free) {
        GameObject& piece = character.world().CreateGameObject(id);
        piece.transform().SetParent(&character.transform());
        ShopItem& item = piece.AddComponent<ShopItem>();
        item.id = id;
        item.price = free ? 0 : 50;
        item.isFreeGood = free;
    }
    // Searches below each entry as well, since pieces and the dog's item sit on children: the
    // Chick entry alone yields six items, itself and five pieces. The pointers stay valid no
    // longer than the device's world.
    static std::vector<ShopItem*> AllItems(DataModel& catalogue) {
        std::vector<ShopItem*> items;
        for (const TemplateList* list :
             {&catalogue.Players, &catalogue.Weapons, &catalogue.Vehicles, &catalogue.Bodyguards}) {
            for (const Handle<GameObject>& entry : *list) {
                for (ShopItem* item : entry->GetComponentsInChildren<ShopItem>(true))
                    items.push_back(item);
            }
        }
        for (const InventoryCategory& category : catalogue.InventoryCategories) {
            for (const Handle<InventoryObject>& object : category.items) {
                for (ShopItem* item : object->GetComponentsInChildren<ShopItem>(true))
                    items.push_back(item);
            }
        }
        return items;
    }

    // The index is the device number. A slot is empty only while its device is being booted or
    // restarted, and no frame may be stepped then.
    std::vector<std::unique_ptr<World>> worlds_;
};

}  // namespace sk::shoptest
