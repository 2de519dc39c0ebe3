// A sandbox room of two players with 500 placed props (the room's default
// object limit): one frame of the client that placed them (their physics and
// state streams) and of the one that watches them, and the bytes a player who
// joins late receives until every prop has reached it.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/roomclient/RoomClient.h"
#include "sandbox/inventory/InventoryObject.h"
#include "sandbox/testing/SandboxBed.h"

namespace sk {
namespace {

constexpr int kProps = 500;
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kCrate = "Inventory_crate";

// Counts what the service sends to one client.
class CountingConnection : public Connection {
public:
    CountingConnection(std::shared_ptr<Connection> inner, std::uint64_t& received)
        : inner_(std::move(inner)), received_(received) {}
    ConnectionState state() const override { return inner_->state(); }
    void Send(Channel channel, std::vector<std::uint8_t> bytes) override {
        inner_->Send(channel, std::move(bytes));
    }
    std::optional<Packet> Receive() override {
        std::optional<Packet> packet = inner_->Receive();
        if (packet)
            received_ += packet->bytes.size();
        return packet;
    }
    void Close() override { inner_->Close(); }
    std::string remoteAddress() const override { return inner_->remoteAddress(); }
    std::size_t queuedOutgoing() const override { return inner_->queuedOutgoing(); }
    bool flooded() const override { return inner_->flooded(); }

private:
    std::shared_ptr<Connection> inner_;
    std::uint64_t& received_;
};

class CountingTransport : public Transport {
public:
    explicit CountingTransport(std::shared_ptr<Transport> inner) : inner_(std::move(inner)) {}
    std::shared_ptr<Connection> Connect(const std::string& address) override {
        return std::make_shared<CountingConnection>(inner_->Connect(address), received);
    }
    bool Listen(const std::string& address) override { return inner_->Listen(address); }
    std::shared_ptr<Connection> Accept() override { return inner_->Accept(); }
    void Pump(int timeoutMs) override { inner_->Pump(timeoutMs); }

    std::uint64_t received = 0;

private:
    std::shared_ptr<Transport> inner_;
};

std::size_t PropsIn(testing::SandboxBed& bed, std::size_t i) {
    std::size_t count = 0;
    bed.On(i, [&] { count = Object::FindObjectsOfType<InventoryObject>(false).size(); });
    return count;
}

// The room, built once: world 0 places the props on a grid on the ground
// and they come to rest.
testing::SandboxBed& Room() {
    static std::unique_ptr<testing::SandboxBed> bed = [] {
        auto made = std::make_unique<testing::SandboxBed>(2, 20, LinkConditions{}, kFrame);
        if (!made->Start())
            std::abort();
        made->On(0, [&] {
            for (int k = 0; k < kProps; ++k) {
                const Vector3 at(-18.0f + static_cast<float>(k % 25) * 1.5f, 0.6f,
                                 -15.0f + static_cast<float>(k / 25) * 1.5f);
                if (RoomClient::Current()->Instantiate(kCrate, at, Quaternion::identity) == nullptr)
                    std::abort();
            }
        });
        if (!made->StepUntil([&] { return PropsIn(*made, 1) >= kProps; }, 600))
            std::abort();
        made->Step(180);
        return made;
    }();
    return *bed;
}

// Every world but `timed` and the service run untimed; `timed` is timed.
void ClientFrame(benchmark::State& state, std::size_t timed) {
    testing::SandboxBed& bed = Room();
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < bed.size(); ++i) {
            if (i != timed)
                bed.world(i).Step(kFrame);
        }
        bed.network->Step(kFrame);
        bed.now += kFrame;
        bed.service.AcceptFrom(*bed.network);
        bed.service.Update(bed.now);
        bed.network->Step(0);
        state.ResumeTiming();
        bed.world(timed).Step(kFrame);
    }
    state.counters["props"] = static_cast<double>(PropsIn(bed, timed));
}

void BM_PlacerFrame500Props(benchmark::State& state) {
    ClientFrame(state, 0);
}
BENCHMARK(BM_PlacerFrame500Props)->Unit(benchmark::kMicrosecond);

void BM_ObserverFrame500Props(benchmark::State& state) {
    ClientFrame(state, 1);
}
BENCHMARK(BM_ObserverFrame500Props)->Unit(benchmark::kMicrosecond);

// One join: the time until the joiner has every prop, and what it received
// by then (its own spawn, the players' state and the room's objects).
void BM_LateJoiner500Props(benchmark::State& state) {
    testing::SandboxBed& bed = Room();
    std::uint64_t bytes = 0;
    std::size_t props = 0;
    for (auto _ : state) {
        auto counting = std::make_shared<CountingTransport>(bed.network);
        const std::size_t late = bed.Join(counting);
        if (!bed.StepUntil([&] { return PropsIn(bed, late) >= kProps; }, 600))
            std::abort();
        bytes = counting->received;
        props = PropsIn(bed, late);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["bytes_per_prop"] = static_cast<double>(bytes) / static_cast<double>(kProps);
    state.counters["props"] = static_cast<double>(props);
}
BENCHMARK(BM_LateJoiner500Props)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sk
