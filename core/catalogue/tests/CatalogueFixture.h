/*
 * Gives the catalogue tests a single simulated device with its own cloud, along with helpers that
 * build accounts, stores, catalogues and shop templates. The constructor opens the cloud core,
 * creates the world, connects the services to the core and steps frames until they have started.
 * Tests then create objects through the helpers and step the world until the awaited result
 * arrives. Account records are read and written directly on the core, so a check sees what the
 * cloud holds and not what the device believes.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/catalogue/DataModel.h"
#include "core/catalogue/LocalStore.h"
#include "core/catalogue/ShopItem.h"
#include "core/session/GameSession.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/tests/CloudTestSupport.h"
#include "platform/device/DeviceInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/World.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk::cataloguetest {

inline constexpr const char* kSalt = "abcdefghijklmnopqrstuvwxyz";

// One device against an embedded cloud of its own, stepped at 10 frames a
// second so the store's 15 and 30 second calls come quickly.
class CatalogueTest : public ::testing::Test {
protected:
    // The order matters: the world needs the harness, and the device identifier is set before the
    // cloud services start.
    CatalogueTest() {
        core = sk::testing::OpenCore(sk::testing::QuickCoreSettings(folder.path() / "cloud.db"));
        harness = std::make_unique<sk::testing::WorldHarness>(1, 0.1f);
        scope.emplace(world());
        world().device().SetDeviceUniqueIdentifier("device-1");
        CloudServices& services = cloud();
        services.UseEmbedded(core, EmbeddedCloudMode::Inline);
        faults = &services.Faults();
        auto started = services.Initialize();
        // Twenty frames of 0.1 seconds allow two seconds of world time for the start.
        harness->StepUntil([&] { return started.IsReady(); }, 20);
    }
    ~CatalogueTest() override {
        // The scope refers to the harness's world, so it must end before the harness is destroyed.
        scope.reset();
        harness.reset();
    }

    World& world() { return harness->world(0); }
    CloudServices& cloud() { return world().Service<CloudServices>(); }
    void Step(int frames = 1) { harness->StepFrames(frames); }
    void StepSeconds(float seconds) { harness->StepSeconds(seconds); }
    // The default of 100 frames is ten seconds of world time, so waits on the store's 15 or 30
    // second calls need a larger number.
    bool StepUntil(const std::function<bool()>& done, int frames = 100) {
        return harness->StepUntil(done, frames);
    }

    // Signs a new account up on this device; returns its player id.
    std::string SignUp(const std::string& user, const CloudValues& record = {}) {
        auto done = cloud().Auth().SignUp(user, sk::testing::kGoodPassword);
        EXPECT_TRUE(StepUntil([&] { return done.IsReady(); }));
        EXPECT_TRUE(done.Value().ok());
        const std::string id = cloud().Auth().PlayerId();
        if (!record.empty()) {
            // The record is saved under the player id, which is known only after the sign-up. An
            // empty record writes nothing.
            EXPECT_TRUE(core->OperatorSave(id, record).ok());
        }
        return id;
    }
    CloudValues Record(const std::string& playerId) {
        auto all = core->OperatorLoadAll(playerId);
        // A failed read looks the same as an account with no values.
        return all.ok() ? all.value() : CloudValues{};
    }
    std::optional<int> RecordInt(const std::string& playerId, const std::string& key) {
        CloudValues all = Record(playerId);
        auto found = all.find(key);
        // A missing key gives nullopt, so a test can tell it from a stored 0.
        if (found == all.end())
            return std::nullopt;
        return found->second.TryInt();
    }

    GameSession& Session(bool loggedIn = true) {
        GameSession& session = GameSession::FindOrCreate();
        session.isLoggedIn = loggedIn;
        // The id is copied at the time of the call; a session taken before SignUp does not hold
        // the new account's id.
        session.userId = cloud().Auth().PlayerId();
        return session;
    }
    LocalStore& Store() {
        GameObject& object = GameObject::Create(LocalStore::kObjectName);
        // The object stays inactive while the component is added, so the store has its salt before
        // it wakes.
        object.SetActive(false);
        LocalStore& store = object.AddComponent<LocalStore>();
        store.balanceSalt = kSalt;
        object.SetActive(true);
        return store;
    }
    // A catalogue object whose fields `fill` sets before it wakes.
    DataModel& Catalogue(const std::function<void(DataModel&)>& fill = {}) {
        GameObject& object = GameObject::Create(DataModel::kObjectName);
        object.SetActive(false);
        DataModel& model = object.AddComponent<DataModel>();
        if (fill)
            fill(model);
        object.SetActive(true);
        return model;
    }
    // A catalogue that has run its start routine and built.
    DataModel& StartedCatalogue(const std::function<void(DataModel&)>& fill = {}) {
        DataModel& model = Catalogue(fill);
        // The flag belongs to DataModel and not to this model, so an earlier catalogue has to be
        // gone first or the wait ends at once.
        EXPECT_TRUE(StepUntil([&] { return *DataModel::templatesLoaded; }));
        return model;
    }
    // A template with a ShopItem.
    GameObject& Item(const std::string& name, const std::string& id, int price = 0,
                     bool free = false, int openingLevel = 0) {
        // The name and the id are separate: lookups go by the item's id, while the name stays with
        // the template object.
        GameObject& root = world().templates().Create(name);
        ShopItem& item = root.AddComponent<ShopItem>();
        item.id = id;
        item.price = price;
        item.isFreeGood = free;
        item.openingLevel = openingLevel;
        return root;
    }

    bool Logged(const std::string& text, LogLevel level = LogLevel::Info) {
        return world().log().Contains(text, level);
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlasts this
    // fixture's hold on the core whose database lies in it.
    sk::testing::TempFolder folder;
    std::shared_ptr<CloudServiceCore> core;
    std::unique_ptr<sk::testing::WorldHarness> harness;
    std::optional<World::Scope> scope;
    // Not owned; it points into the cloud services and is valid only while the world lives.
    FaultInjectingBackend* faults = nullptr;
};

}  // namespace sk::cataloguetest
