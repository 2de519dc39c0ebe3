#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Log.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/net/LoopbackNetwork.h"
#include "platform/net/RoomService.h"
#include "platform/net/UserVerifier.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"

namespace sk::testing {

// Tokens "tok:<user>" belong to <user>; anything else is refused.
class TokenVerifier : public UserVerifier {
public:
    std::optional<std::string> Verify(std::string_view token) override;
};

// A room for multi-client tests in one process: one room service on the
// in-process network and N worlds, each with a room client pointed at it,
// stepped together frame by frame (every world, then the network and the
// service). `prepare` runs once per world (templates, listeners, scenes).
class RoomTestBed {
public:
    using Prepare = std::function<void(World&)>;

    explicit RoomTestBed(std::size_t worlds, LinkConditions conditions = {},
                         float frameTime = 1.0f / 30.0f, Prepare prepare = {});
    virtual ~RoomTestBed() = default;

    World& world(std::size_t i) { return harness.world(i); }
    RoomClient& client(std::size_t i);
    std::size_t size() const { return harness.size(); }
    // Adds a world (a late joiner) prepared like the others; returns its index.
    std::size_t AddWorld();

    // One frame of every world, then the network and the service.
    void Step(int frames = 1);
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 300);

    // Connects client i as user "u<i>" with nickname "n<i>" and waits for
    // ConnectedToMaster.
    bool Connect(std::size_t i);
    bool ConnectAll();
    // Client i creates (joins) the room and waits until it is in (or refused).
    bool Create(std::size_t i, const std::string& name, RoomOptions options = {});
    bool Join(std::size_t i, const std::string& name, const std::string& password = {});
    // Client i instantiates a template (with world i current); its main view.
    NetworkView* Spawn(std::size_t i, const std::string& templateName, ValueArray data = {});
    // The copy of view `id` in world i (nullptr when absent).
    NetworkView* View(std::size_t i, std::int32_t id);
    // Whether every world has a copy of view `id`.
    bool EveryoneHas(std::int32_t id);

    std::shared_ptr<LoopbackNetwork> network;
    Log serviceLog{"service"};
    RoomService service;
    WorldHarness harness;
    double now = 0;

private:
    void PrepareWorld(World& world);
    Prepare prepare_;
};

}  // namespace sk::testing
