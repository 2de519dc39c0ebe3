// Costs of the cloud services: value encoding, durable saves and loads on the store, a request
// over loopback HTTP, and one password hash at the lowest allowed cost.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "platform/cloud/CloudHttpServer.h"
#include "platform/cloud/CloudProtocol.h"
#include "platform/cloud/CloudServiceCore.h"
#include "platform/cloud/HttpCloudBackend.h"
#include "platform/cloud/PasswordHasher.h"

namespace {

using namespace sk;

struct BenchStore {
    std::filesystem::path folder;
    std::shared_ptr<CloudServiceCore> core;
    std::string token;

    BenchStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skcloud-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        CloudCoreSettings settings;
        settings.databasePath = folder / "cloud.db";
        settings.hashing = PasswordHashSettings::Minimum();
        core = CloudServiceCore::Open(settings).value();
        token = core->SignUp("bencher", "Str0ng!Pass").value().token;
    }
    ~BenchStore() {
        core.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

CloudValues Profile() {
    return {{"nickname", CloudValue("Player")},
            {"coins", CloudValue(1250)},
            {"level", CloudValue(7)},
            {"playHours", CloudValue(12.5f)},
            {"isOnline", CloudValue(true)},
            {"kills", CloudValue(311)},
            {"boughtItems", CloudValue(std::vector<std::string>{"hat_1", "car_3", "gun_7"})}};
}

void BM_EncodeAndDecodeProfile(benchmark::State& state) {
    const CloudValues profile = Profile();
    for (auto _ : state) {
        std::string body = CloudProtocol::ValuesBody(profile);
        auto back = CloudProtocol::ReadValues(body);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_EncodeAndDecodeProfile);

// Each save is one committed, synced transaction.
void BM_DurableSave(benchmark::State& state) {
    BenchStore store;
    int i = 0;
    for (auto _ : state) {
        auto status =
            store.core->Save(store.token, {{"coins", CloudValue(i++)}, {"kills", CloudValue(i)}});
        benchmark::DoNotOptimize(status);
    }
}
BENCHMARK(BM_DurableSave)->Unit(benchmark::kMicrosecond);

void BM_LoadProfileKeys(benchmark::State& state) {
    BenchStore store;
    store.core->Save(store.token, Profile());
    const std::vector<std::string> keys{"coins",  "level",   "kills",
                                        "deaths", "assists", "playHours"};
    for (auto _ : state) {
        auto values = store.core->Load(store.token, keys);
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(BM_LoadProfileKeys)->Unit(benchmark::kMicrosecond);

void BM_HttpLoadRoundTrip(benchmark::State& state) {
    BenchStore store;
    store.core->Save(store.token, Profile());
    CloudHttpServer server(store.core);
    if (!server.Start().ok()) {
        state.SkipWithError("cannot listen on loopback");
        return;
    }
    HttpCloudBackend backend(HttpCloudSettings{"127.0.0.1", server.port()});
    const std::string body = CloudProtocol::KeysBody({"coins", "level"});
    for (auto _ : state) {
        std::promise<CloudReply> reply;
        backend.Send(CloudRequest{CloudCall::Load, store.token, body},
                     [&](CloudReply r) { reply.set_value(std::move(r)); });
        benchmark::DoNotOptimize(reply.get_future().get());
    }
}
BENCHMARK(BM_HttpLoadRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_PasswordHashAtTheFloor(benchmark::State& state) {
    PasswordHasher hasher(PasswordHashSettings::Minimum());
    for (auto _ : state)
        benchmark::DoNotOptimize(hasher.Hash("Str0ng!Pass"));
}
BENCHMARK(BM_PasswordHashAtTheFloor)->Unit(benchmark::kMillisecond);

}  // namespace
