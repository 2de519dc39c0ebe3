#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/cloud/CloudAnalytics.h"
#include "platform/cloud/CloudAuth.h"
#include "platform/cloud/CloudBackend.h"
#include "platform/cloud/CloudError.h"
#include "platform/cloud/CloudRemoteConfig.h"
#include "platform/cloud/CloudServiceCore.h"
#include "platform/cloud/CloudStore.h"
#include "platform/cloud/EmbeddedCloudBackend.h"
#include "platform/cloud/FaultInjectingBackend.h"
#include "platform/cloud/HttpCloudBackend.h"
#include "platform/engine/Future.h"
#include "platform/engine/World.h"

namespace sk {

// The cloud services as one device sees them: a per-world service (world.Service<CloudServices>()
// or CloudServices::Current()) with its Auth, Store, RemoteConfig and Analytics parts. Every call
// is awaitable and its result arrives on the world's main thread, at the earliest in the next
// frame. Nothing is thrown: failures are CloudError values with a code and a message.
//
// By default the services are embedded: one SQLite file ("cloud.db") in the device's data
// folder. UseEmbedded shares one service core between several worlds (devices of one process),
// UseHttp speaks to a cloudserver. Choose before Initialize().
//
//   auto& cloud = CloudServices::Current();
//   CloudStatus started = co_await cloud.Initialize();
//   CloudStatus signedIn = co_await cloud.Auth().SignIn(user, password);
//   if (!signedIn.ok() && signedIn.error().code == 10000) { /* wrong credentials */ }
//   CloudResult<CloudValues> record = co_await cloud.Store().Load(keys);
//   if (record.ok() && record.value().count("coins")) coins = record.value().at("coins").AsInt();
//
// Tests: cloud.Faults() makes chosen calls fail or arrive frames late; UseEmbedded(core) puts
// several worlds on one account store.
class CloudServices {
public:
    static constexpr const char* kEmbeddedFileName = "cloud.db";

    explicit CloudServices(World& world);
    ~CloudServices();
    CloudServices(const CloudServices&) = delete;
    CloudServices& operator=(const CloudServices&) = delete;

    // The services of the current world.
    static CloudServices& Current();

    void UseBackend(std::shared_ptr<CloudBackend> backend);
    void UseEmbedded(std::shared_ptr<CloudServiceCore> core,
                     EmbeddedCloudMode mode = EmbeddedCloudMode::Inline);
    // An embedded store on a file of its own (the default is kEmbeddedFileName in the data folder,
    // inline). Worker mode keeps password hashing and disk syncs off the frame; a failure to open
    // is returned and also reported by Initialize().
    CloudStatus UseEmbeddedFile(const std::filesystem::path& file,
                                EmbeddedCloudMode mode = EmbeddedCloudMode::Inline);
    void UseHttp(HttpCloudSettings settings);
    // Wraps the backend in a test double (once; later calls return the same one).
    FaultInjectingBackend& Faults();
    // The backend requests go to (the default one is made on first use).
    CloudBackend& backend();

    // Start-up: reaches the service. Later calls after success resolve at once.
    Future<CloudStatus> Initialize();
    bool IsInitialized() const { return initialized_; }

    CloudAuth& Auth() { return auth_; }
    CloudStore& Store() { return store_; }
    CloudRemoteConfig& RemoteConfig() { return remoteConfig_; }
    CloudAnalytics& Analytics() { return analytics_; }

    World& world() { return world_; }

    // For the parts: sends a request with `token` (empty for none); `handle` runs on the main
    // thread with the reply, unless the services are gone by then.
    void Send(CloudCall call, std::string body, std::string token,
              std::function<void(CloudReply)> handle);
    // Why a call cannot be made now: before start-up, or (with `needsSession`) signed out.
    std::optional<CloudError> Refusal(bool needsSession) const;
    const CloudLimits& limits() const { return limits_; }

private:
    void EnsureBackend();

    World& world_;
    std::shared_ptr<CloudBackend> backend_;
    std::shared_ptr<FaultInjectingBackend> faults_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    World::HookId frameHook_ = 0;
    bool initialized_ = false;
    bool initializing_ = false;
    CloudLimits limits_;
    Promise<CloudStatus> initialize_;

    CloudAuth auth_;
    CloudStore store_;
    CloudRemoteConfig remoteConfig_;
    CloudAnalytics analytics_;
};

}  // namespace sk
