// Costs of the room client: dispatching one typed remote call, and whole frames
// of a four-client room on the in-process network with calls and state streams.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/World.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/net/LoopbackNetwork.h"
#include "platform/net/RoomService.h"
#include "platform/net/UserVerifier.h"
#include "platform/roomclient/NetworkBehaviour.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {
namespace {

// Target is the networked component that both benchmarks act on. BM_DispatchTypedCall hands "Hit"
// straight to the view of one Target, with no network involved. BM_RoomFrame runs four worlds
// against a room service on a loopback network and goes through connecting, creating, joining and
// spawning before its timed loop. Frames run between those stages because each one needs the
// result of the one before.
class Target : public Networked<Target> {
public:
    // The table is a function-local static, so it is built on the first call and shared by all
    // Target instances.
    static const RpcTable& Rpcs() {
        static const RpcTable table{
            Rpc("Hit", &Target::Hit, RpcSender::Anyone),
            Rpc("Move", &Target::Move, RpcSender::Owner),
        };
        return table;
    }
    void Hit(float damage, int from) {
        total += damage;
        last = from;
    }
    void Move(Vector3 to, const RpcInfo&) { position = to; }
    void OnSerializeView(ViewStream& stream, const RpcInfo&) override {
        // Both branches must handle the same fields in the same order, since the reader takes
        // position and then total just as they were written; `last` is not streamed.
        if (stream.IsWriting()) {
            stream.Write(position);
            stream.Write(total);
        } else {
            stream.Read(position);
            stream.Read(total);
        }
    }

    float total = 0;
    int last = 0;
    Vector3 position;
};

// Accepts every token and returns its text, so "user0" to "user3" give four distinct results.
class AnyToken : public UserVerifier {
public:
    std::optional<std::string> Verify(std::string_view token) override {
        return std::string(token);
    }
};

void BM_DispatchTypedCall(benchmark::State& state) {
    World world;
    World::Scope scope(world);
    GameObject& go = world.CreateGameObject("Target");
    NetworkView& view = go.AddComponent<NetworkView>();
    go.AddComponent<Target>();
    view.AssignIdentity(1001, 1, 1, 0, {}, true);
    // The values follow Hit's parameters, a float and then an int, and are built outside the loop
    // so that only delivery is timed.
    const ValueArray args{Value(3.5f), Value(std::int32_t{1002})};
    RpcInfo info;
    for (auto _ : state) {
        benchmark::DoNotOptimize(view.DeliverRpc("Hit", args, info));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DispatchTypedCall);

// Four clients in one room, each owning `views` streaming objects; every
// frame client 0 also sends one call to all.
void BM_RoomFrame(benchmark::State& state) {
    const int views = static_cast<int>(state.range(0));
    auto network = std::make_shared<LoopbackNetwork>(5);
    network->Listen("room");
    RoomService service(RoomServiceConfig{}, std::make_shared<AnyToken>());
    testing::WorldHarness harness(4, 1.0f / 30.0f);
    double now = 0;
    // One frame for the whole room: the worlds step first, then the network and `now` advance by
    // the same frame time before the service accepts and updates. The closing Step(0) runs the
    // network again after the service without adding time.
    auto step = [&] {
        harness.StepFrames(1);
        network->Step(harness.frameTime());
        now += harness.frameTime();
        service.AcceptFrom(*network);
        service.Update(now);
        network->Step(0);
    };
    for (std::size_t i = 0; i < harness.size(); ++i) {
        World& w = harness.world(i);
        World::Scope scope(w);
        // Each world gets its own "Target" template, the name that Instantiate is given later.
        GameObject& tmpl = w.templates().Create("Target");
        tmpl.AddComponent<NetworkView>();
        tmpl.AddComponent<Target>();
        RoomClient& c = w.Service<RoomClient>();
        c.UseTransport(network, "room");
        c.Connect("v1", "user" + std::to_string(i));
    }
    for (int f = 0; f < 10; ++f)
        step();
    harness.world(0).Service<RoomClient>().CreateRoom("bench", {});
    for (int f = 0; f < 5; ++f)
        step();
    for (std::size_t i = 1; i < harness.size(); ++i) {
        harness.world(i).Service<RoomClient>().JoinRoom("bench");
    }
    for (int f = 0; f < 5; ++f)
        step();
    // Keeps the view of the first object that was created; the calls in the timed loop go out
    // through it.
    NetworkView* caller = nullptr;
    for (std::size_t i = 0; i < harness.size(); ++i) {
        World::Scope scope(harness.world(i));
        for (int v = 0; v < views; ++v) {
            GameObject* o = harness.world(i).Service<RoomClient>().Instantiate(
                "Target", Vector3(), Quaternion::identity);
            if (o != nullptr && caller == nullptr) {
                caller = o->GetComponent<NetworkView>();
            }
        }
    }
    for (int f = 0; f < 10; ++f)
        step();
    if (caller == nullptr) {
        state.SkipWithError("setup failed");
        return;
    }
    for (auto _ : state) {
        {
            // The inner block ends this scope before step() runs all the worlds.
            World::Scope scope(harness.world(0));
            caller->RPC("Hit", RpcTarget::All, 1.0f, 1001);
        }
        step();
    }
    state.SetItemsProcessed(state.iterations());
}
// The argument is per client, so 1, 16 and 64 mean 4, 64 and 256 objects in the room.
BENCHMARK(BM_RoomFrame)->Arg(1)->Arg(16)->Arg(64);

}  // namespace
}  // namespace sk
