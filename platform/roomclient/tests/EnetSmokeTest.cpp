/*
 * Checks the room client and the room service together over real ENet sockets on the local
 * machine. EnetBed owns the server transport, the service and the worlds, and its StepUntil drives
 * them all in turn until a condition holds. The single test walks two clients through connecting,
 * sharing a room, spawning, a remote call, clock agreement and leaving, where each stage relies on
 * the one before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/net/EnetTransport.h"
#include "platform/net/RoomService.h"
#include "platform/roomclient/tests/TestProbes.h"

namespace sk {
namespace {

using testing::CallbackProbe;
using testing::Probe;
using testing::Recorder;
using testing::TokenVerifier;

// The service core behind a real ENet host on loopback, in this process; each
// world has its own client host. Frames are bounded; pumping waits at most a
// millisecond for datagrams, so nothing here depends on wall-clock timing.
class EnetBed {
public:
    explicit EnetBed(std::size_t worlds)
        : service(RoomServiceConfig{}, std::make_shared<TokenVerifier>(), &log),
          harness(worlds, 1.0f / 30.0f) {
        server = std::make_shared<EnetTransport>();
        // Port 0 lets the system choose a free port, so the real one can be read only after
        // listening. The result is stored for the test to assert, because ASSERT macros cannot be
        // used in a constructor.
        listening = server->Listen("127.0.0.1:0");
        address = "127.0.0.1:" + std::to_string(server->boundPort());
        for (std::size_t i = 0; i < worlds; ++i) {
            World& w = harness.world(i);
            World::Scope scope(w);
            w.Service<RoomClient>().UseTransport(std::make_shared<EnetTransport>(), address);
            // Templates belong to a world and are instantiated by name, so both clients need one
            // called "Probe".
            GameObject& tmpl = w.templates().Create("Probe");
            tmpl.AddComponent<NetworkView>();
            tmpl.AddComponent<Probe>();
            w.CreateGameObject("Listener").AddComponent<CallbackProbe>();
        }
    }

    RoomClient& client(std::size_t i) { return harness.world(i).Service<RoomClient>(); }
    Recorder& rec(std::size_t i) { return harness.world(i).Service<Recorder>(); }

    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int f = 0; f < maxFrames; ++f) {
            if (done()) {
                return true;
            }
            harness.StepFrames(1);
            // The wait happens here, so a condition that is never met costs 3000 frames and up to
            // about three seconds in this call.
            server->Pump(1);
            service.AcceptFrom(*server);
            // The service is given simulated time, one frame per round, however long the pumping
            // took.
            now += harness.frameTime();
            service.Update(now);
            server->Pump(0);
        }
        return done();
    }

    Log log{"service"};
    RoomService service;
    testing::WorldHarness harness;
    std::shared_ptr<EnetTransport> server;
    bool listening = false;
    std::string address;
    double now = 0;
};

TEST(EnetSmokeTest, TwoClientsShareARoomOverLoopback) {
    EnetBed bed(2);
    ASSERT_TRUE(bed.listening);
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(bed.client(i).Connect("v1", "tok:e" + std::to_string(i)));
    }
    ASSERT_TRUE(bed.StepUntil([&] {
        return bed.client(0).IsConnectedAndReady() && bed.client(1).IsConnectedAndReady();
    }));
    EXPECT_EQ(bed.client(1).UserId(), "e1");

    ASSERT_TRUE(bed.client(0).CreateRoom("wire", {}));
    // The room has to exist before the second client asks to join it by name.
    ASSERT_TRUE(bed.StepUntil([&] { return bed.client(0).InRoom(); }));
    ASSERT_TRUE(bed.client(1).JoinRoom("wire"));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.client(1).InRoom(); }));

    std::int32_t id = 0;
    {
        World::Scope scope(bed.harness.world(0));
        GameObject* object = bed.client(0).Instantiate("Probe", Vector3(1, 0, 0),
                                                       Quaternion::identity, 0, {Value("x")});
        ASSERT_NE(object, nullptr);
        NetworkView* view = object->GetComponent<NetworkView>();
        // Only the id is kept beyond this block, since the frames run below may change the world's
        // objects.
        id = view->viewId();
        view->RPC("Note", RpcTarget::AllBuffered, "over-enet");
    }
    // Client 1 is already in the room, so this covers live delivery and not the replay for late
    // joiners.
    ASSERT_TRUE(bed.StepUntil([&] { return bed.rec(1).Has("Note:over-enet@1"); }));
    // Needs no further frames: the call could reach client 1's copy only after that copy was
    // spawned.
    EXPECT_TRUE(bed.rec(1).Has("Spawn:" + std::to_string(id) + ":\"x\"@1"));
    // Polled because the client's clock may need more frames to settle; 0.1 is about three frames
    // of service time.
    ASSERT_TRUE(bed.StepUntil(
        [&] { return std::abs(bed.client(1).ServerTime() - bed.service.time()) < 0.1; }));

    bed.client(1).Disconnect();
    // Client 1 joined second and is known in the room as 2. Waiting on client 0 shows that the
    // departure went through the service.
    ASSERT_TRUE(bed.StepUntil([&] { return bed.rec(0).Has("OnPlayerLeftRoom:2"); }));
    EXPECT_TRUE(bed.rec(1).Has("OnDisconnected:ClientRequest"));
}

}  // namespace
}  // namespace sk
