// Costs of the cloud services: value encoding, durable saves and loads on the store, a request
// over loopback HTTP, one password hash at the lowest allowed cost, and what 8 clients at once
// get from a server: sign-ins, durable saves, and the write-ahead log's size through 100,000 saves.
// Beside them the machine's own bounds: hashes at once with no server, and one synced log write.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <httplib.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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

// Runs `clients` threads, each with its own loopback connection, `perClient` times `request`.
template <class Request>
void RunClients(int clients, int perClient, int port, Request request) {
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([=] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(30, 0);
            for (int i = 0; i < perClient; ++i)
                request(client, c, i);
        });
    for (auto& thread : threads)
        thread.join();
}

constexpr int kClients = 8;

// Sign-ins of 8 clients at once against a cloudserver on loopback with its default workers;
// of_ideal is the rate over 8 / (one hash's time, measured alone just before).
void BM_ParallelSignIns(benchmark::State& state) {
    BenchStore store;
    CloudHttpServer server(store.core);
    if (!server.Start().ok()) {
        state.SkipWithError("cannot listen on loopback");
        return;
    }
    const std::string body = CloudProtocol::CredentialsBody("bencher", "Str0ng!Pass");
    // One hash's time, alone, for the ideal rate 8 / (one hash's time); the fastest of a few.
    PasswordHasher hasher(PasswordHashSettings::Minimum());
    double hashSeconds = 1e9;
    for (int i = 0; i < 5; ++i) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(hasher.Hash("Str0ng!Pass"));
        hashSeconds = std::min(
            hashSeconds,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    constexpr int kPerClient = 4;
    std::atomic<int> failures{0};
    auto began = std::chrono::steady_clock::now();
    for (auto _ : state)
        RunClients(kClients, kPerClient, server.port(), [&](httplib::Client& client, int, int) {
            auto reply = client.Post("/v1/SignIn", body, "application/json");
            if (!reply || reply->status != 200)
                ++failures;
        });
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const double rate = static_cast<double>(state.iterations() * kClients * kPerClient) / seconds;
    state.counters["failed"] = failures.load();
    state.counters["hash_ms"] = hashSeconds * 1000.0;
    // The share of 8 / (one hash's time) reached.
    state.counters["of_ideal"] = rate / (kClients / hashSeconds);
    state.SetItemsProcessed(state.iterations() * kClients * kPerClient);
}
BENCHMARK(BM_ParallelSignIns)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The bound under the sign-in figure: 1, 2, 4 and 8 threads hashing at once on one hasher, with
// no server and no store; of_ideal is the rate over threads / (one hash's time), as for the
// sign-ins. Each hash walks 19 MiB: alone it runs in the shared 32 MiB cache, two or more at
// once run from main memory and share its bandwidth.
void BM_ParallelHashes(benchmark::State& state) {
    PasswordHasher hasher(PasswordHashSettings::Minimum());
    double hashSeconds = 1e9;
    for (int i = 0; i < 5; ++i) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(hasher.Hash("Str0ng!Pass"));
        hashSeconds = std::min(
            hashSeconds,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    constexpr int kPerThread = 4;
    auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (int t = 0; t < state.range(0); ++t)
            threads.emplace_back([&] {
                for (int i = 0; i < kPerThread; ++i)
                    benchmark::DoNotOptimize(hasher.Hash("Str0ng!Pass"));
            });
        for (auto& thread : threads)
            thread.join();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const double rate =
        static_cast<double>(state.iterations() * state.range(0) * kPerThread) / seconds;
    state.counters["hash_ms"] = hashSeconds * 1000.0;
    state.counters["of_ideal"] = rate / (static_cast<double>(state.range(0)) / hashSeconds);
    state.SetItemsProcessed(state.iterations() * state.range(0) * kPerThread);
}
BENCHMARK(BM_ParallelHashes)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// The disk's part of a durable save: 8 KiB written into a log file that is already there (as
// the write-ahead log is reused after each checkpoint), then synced. `per_second_for_8` is what
// 8 clients, each waiting for its save to be synced before the next, get at most when every
// group of their 8 saves costs one such sync and nothing else.
void BM_LogSync(benchmark::State& state) {
    BenchStore store;
    const std::filesystem::path path = store.folder / "sync-probe";
    const int fd = ::open(path.c_str(), O_CREAT | O_RDWR | O_TRUNC, 0600);
    if (fd < 0) {
        state.SkipWithError("cannot create the probe file");
        return;
    }
    constexpr std::size_t kLog = 4u * 1024u * 1024u;
    constexpr std::size_t kWrite = 8u * 1024u;
    std::vector<char> page(kWrite, 'w');
    for (std::size_t at = 0; at < kLog; at += kWrite)
        benchmark::DoNotOptimize(::pwrite(fd, page.data(), kWrite, static_cast<off_t>(at)));
    ::fsync(fd);
    std::size_t at = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(::pwrite(fd, page.data(), kWrite, static_cast<off_t>(at)));
        benchmark::DoNotOptimize(::fdatasync(fd));
        at = (at + kWrite) % kLog;
    }
    ::close(fd);
    state.counters["per_second_for_8"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kClients, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LogSync)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Durable saves of 8 clients at once (each its own account) over loopback HTTP.
void BM_ParallelDurableSaves(benchmark::State& state) {
    BenchStore store;
    std::vector<std::string> tokens;
    for (int c = 0; c < kClients; ++c)
        tokens.push_back(
            store.core->SignUp("saver" + std::to_string(c), "Str0ng!Pass").value().token);
    CloudHttpServer server(store.core);
    if (!server.Start().ok()) {
        state.SkipWithError("cannot listen on loopback");
        return;
    }
    constexpr int kPerClient = 100;
    std::atomic<int> failures{0};
    int round = 0;
    for (auto _ : state) {
        ++round;
        RunClients(kClients, kPerClient, server.port(), [&](httplib::Client& client, int c, int i) {
            httplib::Headers headers{{"Authorization", "Bearer " + tokens[c]}};
            auto body = CloudProtocol::ValuesBody(
                {{"coins", CloudValue(round * 1000 + i)}, {"kills", CloudValue(i)}});
            auto reply = client.Post("/v1/Save", headers, body, "application/json");
            if (!reply || reply->status != 200)
                ++failures;
        });
    }
    state.counters["failed"] = failures.load();
    state.SetItemsProcessed(state.iterations() * kClients * kPerClient);
}
BENCHMARK(BM_ParallelDurableSaves)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// 100,000 saves of 8 clients; the counter is the largest write-ahead log seen along the way.
void BM_WriteAheadLogThrough100kSaves(benchmark::State& state) {
    for (auto _ : state) {
        BenchStore store;
        std::vector<std::string> tokens;
        for (int c = 0; c < kClients; ++c)
            tokens.push_back(
                store.core->SignUp("logger" + std::to_string(c), "Str0ng!Pass").value().token);
        CloudHttpServer server(store.core);
        if (!server.Start().ok()) {
            state.SkipWithError("cannot listen on loopback");
            return;
        }
        const std::filesystem::path wal = store.folder / "cloud.db-wal";
        std::atomic<std::uintmax_t> largest{0};
        std::atomic<bool> done{false};
        std::thread watcher([&] {
            while (!done) {
                std::error_code ignored;
                auto size = std::filesystem::file_size(wal, ignored);
                if (!ignored && size > largest)
                    largest = size;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        RunClients(kClients, 100000 / kClients, server.port(),
                   [&](httplib::Client& client, int c, int i) {
                       httplib::Headers headers{{"Authorization", "Bearer " + tokens[c]}};
                       auto body = CloudProtocol::ValuesBody(
                           {{"coins", CloudValue(i)},
                            {"map" + std::to_string(i % 50), CloudValue(std::string(200, 'm'))}});
                       client.Post("/v1/Save", headers, body, "application/json");
                   });
        done = true;
        watcher.join();
        state.counters["wal_MiB"] = static_cast<double>(largest.load()) / (1024.0 * 1024.0);
        state.counters["limit_MiB"] =
            static_cast<double>(CloudCoreSettings{}.maxLogBytes) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_WriteAheadLogThrough100kSaves)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
