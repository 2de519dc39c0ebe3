#include "platform/cloud/CloudServices.h"

#include <cassert>

#include "platform/cloud/CloudProtocol.h"
#include "platform/engine/WorldClock.h"

namespace sk {

namespace {

// Stands in for a backend that could not be made (the store file cannot be opened): every call
// fails with the reason, so start-up reports it instead of the game crashing.
class BrokenBackend : public CloudBackend {
public:
    explicit BrokenBackend(CloudError error) : error_(std::move(error)) {}
    void Send(CloudRequest, Completion done) override { done(CloudProtocol::Failure(error_)); }

private:
    CloudError error_;
};

}  // namespace

CloudServices::CloudServices(World& world)
    : world_(world), auth_(*this), store_(*this), remoteConfig_(*this), analytics_(*this) {
    frameHook_ = world_.AddHook(FramePhase::FrameStart, [this] {
        if (backend_)
            backend_->OnFrame();
        analytics_.OnFrame(world_.clock().unscaledTimeAsDouble());
    });
}

CloudServices::~CloudServices() {
    world_.RemoveHook(frameHook_);
    alive_.reset();
    // Joins the backend's worker, if any; replies still coming find the world's queue closed.
    faults_.reset();
    backend_.reset();
}

CloudServices& CloudServices::Current() {
    World* world = World::Current();
    assert(world && "CloudServices::Current() outside any world");
    return world->Service<CloudServices>();
}

void CloudServices::UseBackend(std::shared_ptr<CloudBackend> backend) {
    faults_.reset();
    backend_ = std::move(backend);
}

void CloudServices::UseEmbedded(std::shared_ptr<CloudServiceCore> core, EmbeddedCloudMode mode) {
    limits_ = core->limits();
    UseBackend(std::make_shared<EmbeddedCloudBackend>(std::move(core), mode));
}

void CloudServices::UseHttp(HttpCloudSettings settings) {
    UseBackend(std::make_shared<HttpCloudBackend>(std::move(settings)));
}

FaultInjectingBackend& CloudServices::Faults() {
    if (!faults_) {
        EnsureBackend();
        faults_ = std::make_shared<FaultInjectingBackend>(backend_);
        backend_ = faults_;
    }
    return *faults_;
}

CloudBackend& CloudServices::backend() {
    EnsureBackend();
    return *backend_;
}

void CloudServices::EnsureBackend() {
    if (!backend_)
        UseEmbeddedFile(world_.dataFolder() / kEmbeddedFileName);
}

CloudStatus CloudServices::UseEmbeddedFile(const std::filesystem::path& file,
                                           EmbeddedCloudMode mode) {
    CloudCoreSettings settings;
    settings.databasePath = file;
    settings.hashing = PasswordHashSettings::Minimum();
    settings.log = &world_.log();
    limits_ = settings.limits;
    auto backend = EmbeddedCloudBackend::Open(std::move(settings), mode);
    if (!backend) {
        world_.log().Error("[Cloud] " + backend.error().message);
        UseBackend(std::make_shared<BrokenBackend>(backend.error()));
        return backend.error();
    }
    UseBackend(backend.value());
    return {};
}

void CloudServices::Send(CloudCall call, std::string body, std::string token,
                         std::function<void(CloudReply)> handle) {
    EnsureBackend();
    std::weak_ptr<int> alive = alive_;
    std::weak_ptr<MainThreadQueue> queue = world_.queue();
    std::string used = token;
    backend_->Send(
        CloudRequest{call, std::move(token), std::move(body)},
        [this, alive, queue, used = std::move(used), handle = std::move(handle)](CloudReply reply) {
            auto target = queue.lock();
            if (!target)
                return;
            target->Post([this, alive, used, handle, reply = std::move(reply)]() mutable {
                if (alive.expired())
                    return;
                CloudReply seen = reply;
                handle(std::move(reply));
                // Then a session the service refused is told to whoever listens.
                if (!alive.expired())
                    auth_.NoteReply(used, seen);
            });
        });
}

std::optional<CloudError> CloudServices::Refusal(bool needsSession) const {
    if (!initialized_)
        return CloudError(CloudErrorCode::NotInitialized, "Cloud services are not initialized");
    if (needsSession && !auth_.IsSignedIn())
        return CloudError(CloudErrorCode::NotSignedIn, "Not signed in");
    return std::nullopt;
}

Future<CloudStatus> CloudServices::Initialize() {
    if (initialized_)
        return Future<CloudStatus>::FromValue(CloudStatus{});
    if (initializing_)
        return initialize_.future();
    initializing_ = true;
    initialize_ = Promise<CloudStatus>();
    Promise<CloudStatus> promise = initialize_;
    Send(CloudCall::Initialize, CloudProtocol::EmptyBody(), {}, [this, promise](CloudReply reply) {
        initializing_ = false;
        if (!reply.ok()) {
            promise.Resolve(CloudStatus(CloudProtocol::ReplyError(reply)));
            return;
        }
        initialized_ = true;
        if (analytics_.QueuedEvents() > 0)
            analytics_.Flush();
        promise.Resolve(CloudStatus{});
    });
    return promise.future();
}

}  // namespace sk
