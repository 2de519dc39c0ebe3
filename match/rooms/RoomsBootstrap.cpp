/*
 * Sets up one world's access to the rooms and then drives it frame by frame. Install picks the
 * service address, starting an embedded service when the settings name none, hands it to the room
 * client, and ensures a connection controller exists before adding this component. Update then
 * waits for sign-in, asks the controller to connect once, and reports changes in the room's player
 * list. Quick play hangs on the controller's lobby event, so OnDestroy has to drop that
 * subscription as well as detach the embedded service.
 */
#include "match/rooms/RoomsBootstrap.h"

#include "core/session/GameSession.h"
#include "match/rooms/EmbeddedRoomService.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/CloudSessionVerifier.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/net/EnetTransport.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

namespace {

std::unique_ptr<CloudSessionVerifier> SessionsFor(World& world, const RoomsSettings& settings) {
    if (settings.cloudServer)
        return CloudSessionVerifier::OverHttp(*settings.cloudServer);
    // The pointer form of the cast yields null when the world's cloud backend is of another kind;
    // Install then logs an error and gives up.
    auto* embedded = dynamic_cast<EmbeddedCloudBackend*>(&world.Service<CloudServices>().backend());
    if (embedded == nullptr)
        return nullptr;
    return CloudSessionVerifier::InProcess(embedded->core());
}

}  // namespace

RoomsBootstrap* RoomsBootstrap::Install(World& world, RoomsSettings settings,
                                        std::function<void(const std::string&)> output) {
    // Install may run outside a frame, so the scope makes this world the one that the per-world
    // statics below refer to.
    World::Scope scope(world);
    std::shared_ptr<EmbeddedRoomService> embedded;
    std::string address = settings.roomServer;
    if (address.empty()) {
        auto verifier = SessionsFor(world, settings);
        if (!verifier) {
            world.log().Error("Rooms: no cloud core to check session tokens against");
            return nullptr;
        }
        embedded = EmbeddedRoomService::Start(std::move(verifier), settings.listen, &world.log());
        if (!embedded)
            return nullptr;
        embedded->Attach(world);
        address = embedded->address();
    }
    world.Service<RoomClient>().UseTransport(std::make_shared<EnetTransport>(), address);

    // An existing controller is reused, since a second copy in the same world would destroy
    // itself.
    if ((*MultiplayerController::instance).Get() == nullptr) {
        GameObject& controller = world.CreateGameObject("MultiplayerController");
        controller.AddComponent<MultiplayerController>();
    }
    GameObject& go = world.CreateGameObject(kObjectName);
    Object::DontDestroyOnLoad(&go);
    RoomsBootstrap& bootstrap = go.AddComponent<RoomsBootstrap>();
    bootstrap.settings_ = std::move(settings);
    bootstrap.output_ = std::move(output);
    // Stays null when a room server was named, which is why OnDestroy tests it before detaching.
    bootstrap.embedded_ = std::move(embedded);
    return &bootstrap;
}

void RoomsBootstrap::OnDestroy() {
    if (lobbyToken_ != 0)
        MultiplayerController::JoinedToLobby.Unsubscribe(lobbyToken_);
    if (embedded_)
        embedded_->Detach();
}

bool RoomsBootstrap::SignedIn() const {
    if (*MultiplayerController::sessionTokenSource)
        return true;
    // The account layer reports a sign-in before the profile is loaded; a room
    // joined then would load its map in the middle of the sign-in. Wait for the
    // session, which the sign-in marks only once it is done.
    GameSession* session = GameSession::GetInstance();
    if (session == nullptr || !session->isLoggedIn)
        return false;
    CloudServices* cloud = world().FindService<CloudServices>();
    return cloud != nullptr && cloud->Auth().IsSignedIn();
}

void RoomsBootstrap::Say(const std::string& line) {
    world().log().Info(line);
    if (output_)
        output_(line);
}

void RoomsBootstrap::Update() {
    MultiplayerController* controller = (*MultiplayerController::instance).Get();
    if (controller == nullptr)
        return;
    if (!connectAsked_ && settings_.connectWhenSignedIn && SignedIn()) {
        connectAsked_ = true;
        if (settings_.quickPlay) {
            // Subscribed before Connect so the lobby event cannot be missed. The event may come
            // again later, and quickPlayDone_ limits quick play to the first time.
            lobbyToken_ = MultiplayerController::JoinedToLobby.Subscribe(*this, [this] {
                MultiplayerController* mc = (*MultiplayerController::instance).Get();
                if (quickPlayDone_ || mc == nullptr)
                    return;
                quickPlayDone_ = true;
                *MultiplayerController::gameType = settings_.mode;
                mc->selectedMapID = settings_.map;
                mc->QuickPlay();
            });
        }
        controller->Connect();
    }

    const RoomClient& rooms = world().Service<RoomClient>();
    std::string line;
    if (rooms.InRoom()) {
        line = "Room '" + detail::LogSafe(rooms.CurrentRoom()->name) + "' players: ";
        bool first = true;
        for (const Player& player : rooms.PlayerList()) {
            line += (first ? "" : ", ") + detail::LogSafe(player.nickName);
            first = false;
        }
    }
    // The line is rebuilt on each update but reported only when it differs. Outside a room it is
    // empty: that is stored silently, so re-entering the same room with the same players is
    // reported again.
    if (line != playersLine_) {
        playersLine_ = line;
        if (!line.empty())
            Say(line);
    }
}

}  // namespace sk
