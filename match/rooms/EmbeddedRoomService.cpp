/*
 * Runs a room service and its ENet transport inside the game process. Start builds the object and
 * opens the listening address, after which each Pump carries packets between transport and
 * service, called by the owner or by a world's frame hook.
 */
#include "match/rooms/EmbeddedRoomService.h"

#include "platform/cloud/CloudSessionVerifier.h"
#include "platform/engine/World.h"

namespace sk {

namespace {

// The cloud's session check under the room service's verifier interface.
class CoreVerifier : public UserVerifier {
public:
    explicit CoreVerifier(std::unique_ptr<CloudSessionVerifier> sessions)
        : sessions_(std::move(sessions)) {}
    std::optional<std::string> Verify(std::string_view token) override {
        return sessions_->Verify(token);
    }

private:
    std::unique_ptr<CloudSessionVerifier> sessions_;
};

}  // namespace

EmbeddedRoomService::EmbeddedRoomService(std::shared_ptr<UserVerifier> verifier, Log* log)
    : service_(RoomServiceConfig{}, std::move(verifier), log) {}

EmbeddedRoomService::~EmbeddedRoomService() {
    // The hook holds a raw this, so it goes first. The last pump then gives the shutdown notices a
    // chance to leave before the transport is destroyed.
    Detach();
    service_.DisconnectAll(DisconnectCause::ServerShutdown);
    transport_.Pump(0);
}

std::unique_ptr<EmbeddedRoomService> EmbeddedRoomService::Start(
    std::unique_ptr<CloudSessionVerifier> sessions, const std::string& listenAddress, Log* log) {
    // CoreVerifier uses its pointer unchecked, so a missing session verifier is turned away here.
    if (!sessions)
        return nullptr;
    return Start(std::make_shared<CoreVerifier>(std::move(sessions)), listenAddress, log);
}

std::unique_ptr<EmbeddedRoomService> EmbeddedRoomService::Start(
    std::shared_ptr<UserVerifier> verifier, const std::string& listenAddress, Log* log) {
    std::unique_ptr<EmbeddedRoomService> embedded(
        new EmbeddedRoomService(std::move(verifier), log));
    // On failure the half-built object is destroyed and the caller gets nullptr.
    if (!embedded->transport_.Listen(listenAddress)) {
        if (log != nullptr)
            log->Error("The room service cannot listen at " + listenAddress);
        return nullptr;
    }
    if (log != nullptr)
        log->Info("Room service listening at " + embedded->address());
    return embedded;
}

void EmbeddedRoomService::Pump() {
    // Incoming traffic is taken in before the update, and the second pump sends the replies in the
    // same call instead of a frame later.
    transport_.Pump(0);
    service_.AcceptFrom(transport_);
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    service_.Update(now);
    transport_.Pump(0);
}

void EmbeddedRoomService::Attach(World& world) {
    Detach();
    world_ = &world;
    hook_ = world.AddHook(FramePhase::FrameStart, [this] { Pump(); });
}

void EmbeddedRoomService::Detach() {
    // Needs the world to be still alive. Clearing the pointer below makes a repeated Detach do
    // nothing.
    if (world_ != nullptr)
        world_->RemoveHook(hook_);
    world_ = nullptr;
    hook_ = 0;
}

}  // namespace sk
