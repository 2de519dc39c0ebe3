/*
 * Gives tests one cloud store and several game worlds that share an account, with direct access to
 * the stored values. The constructor opens the store, connects each world and signs it in, so a
 * test starts with every device ready. Requests finish only as frames run, which is why waiting
 * goes through Step, and Await builds on it. Reads and writes through the operator calls go
 * straight to the core and need no frames.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/cloud/CloudHttpServer.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/tests/CloudTestSupport.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk::testing {

enum class MapsCloud { Embedded, Http };

// Devices signed in to one account of a cloud: embedded in the process, or a
// cloudserver on loopback. The test reads and writes the stored record as the
// operator would, beside the game's requests.
class SavedMapsCloudBed {
public:
    static constexpr const char* kUser = "mapper";

    explicit SavedMapsCloudBed(MapsCloud kind, std::size_t devices = 1, float frameTime = 0.1f)
        : harness(devices, frameTime) {
        core = OpenCore(QuickCoreSettings(folder.path() / "cloud.db"));
        if (kind == MapsCloud::Http) {
            // The server must be running before the loop below asks it for its port.
            server = std::make_unique<CloudHttpServer>(core);
            EXPECT_TRUE(server->Start().ok());
        }
        for (std::size_t i = 0; i < devices; ++i) {
            harness.Run(i, [&] {
                CloudServices& c = harness.world(i).Service<CloudServices>();
                if (server)
                    c.UseHttp(HttpCloudSettings{"127.0.0.1", server->port()});
                else
                    c.UseEmbedded(core, EmbeddedCloudMode::Inline);
                c.Faults();
            });
            // Devices are set up one after another. Device 0 creates the account, which has to
            // exist before the later ones can sign in to it.
            Await(i, [&] { return cloud(i).Initialize(); });
            if (i == 0)
                Await(i, [&] { return cloud(i).Auth().SignUp(kUser, kGoodPassword); });
            else
                Await(i, [&] { return cloud(i).Auth().SignIn(kUser, kGoodPassword); });
        }
        playerId = harness.world(0).Service<CloudServices>().Auth().PlayerId();
    }

    World& world(std::size_t i = 0) { return harness.world(i); }
    CloudServices& cloud(std::size_t i = 0) { return world(i).Service<CloudServices>(); }
    FaultInjectingBackend& faults(std::size_t i = 0) { return cloud(i).Faults(); }

    void Step(int frames = 1) {
        for (int f = 0; f < frames; ++f) {
            // Every backend is idle before the frame runs, so the frame does not race with
            // requests still in progress.
            for (std::size_t i = 0; i < harness.size(); ++i)
                cloud(i).backend().WaitUntilIdle();
            harness.StepFrames(1);
        }
    }
    // Tests the condition before each step and once more after the last, so a condition that
    // already holds costs no frame. False means that it did not hold within the given number of
    // frames.
    bool StepUntil(const std::function<bool()>& done, int frames = 200) {
        for (int f = 0; f < frames; ++f) {
            if (done())
                return true;
            Step();
        }
        return done();
    }
    // Starts `start` (a future or task) on device i and steps until it is ready; its value.
    template <class Start>
    std::decay_t<decltype(std::declval<Start>()().Value())> Await(std::size_t i, Start start) {
        // The scope makes device i's world current only while the request is started. It ends
        // before stepping, which runs all the worlds.
        auto pending = [&] {
            World::Scope scope(world(i));
            return start();
        }();
        EXPECT_TRUE(StepUntil([&] { return pending.IsReady(); }));
        return pending.Value();
    }

    // The stored value of a key, as the operator reads it.
    std::optional<CloudValue> Stored(const std::string& key) {
        // A failed load and a missing key both come back as nullopt.
        auto all = core->OperatorLoadAll(playerId);
        if (!all.ok())
            return std::nullopt;
        auto found = all.value().find(key);
        if (found == all.value().end())
            return std::nullopt;
        return found->second;
    }
    std::string StoredText(const std::string& key) {
        auto value = Stored(key);
        if (!value)
            return "<absent>";
        // A value that is not a string is given as its raw text.
        auto text = value->TryString();
        return text ? *text : value->Text();
    }
    void Store(const std::string& key, CloudValue value) {
        // A failure here ends only this helper; the calling test carries on.
        ASSERT_TRUE(core->OperatorSave(playerId, {{key, std::move(value)}}).ok());
    }

    // Members are destroyed from the bottom up: the worlds go first, then the server, then this
    // reference to the core, and the folder with the database file last.
    TempFolder folder;
    std::shared_ptr<CloudServiceCore> core;
    std::unique_ptr<CloudHttpServer> server;
    WorldHarness harness;
    std::string playerId;
};

}  // namespace sk::testing
