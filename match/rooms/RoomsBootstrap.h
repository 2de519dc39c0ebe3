#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/catalogue/MapID.h"
#include "match/rooms/GameMode.h"
#include "platform/cloud/HttpCloudBackend.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

class EmbeddedRoomService;
class World;

// How the game program reaches the rooms.
struct RoomsSettings {
    // "host:port" of a roomserver; empty: the game embeds the room service.
    std::string roomServer;
    // Where the embedded service listens (other game processes join there).
    std::string listen = "127.0.0.1:5055";
    // The cloudserver that the embedded service asks about session tokens;
    // unset: the cloud core embedded in this process.
    std::optional<HttpCloudSettings> cloudServer;
    // Connect once the account is signed in; then quick play when asked.
    bool connectWhenSignedIn = true;
    bool quickPlay = false;
    GameMode mode = GameMode::TeamFight;
    MapID map = MapID::Dust2;
};

// The game program's part of the rooms: points the world's room client at
// the service (starting an embedded one when no server is named), makes the
// connection controller, connects after sign-in, runs quick play when asked,
// and prints the room's players whenever they change.
class RoomsBootstrap : public MonoBehaviour {
public:
    static constexpr const char* kObjectName = "RoomsBootstrap";

    // Sets everything up in `world` (outside or inside a frame). `output`
    // receives the console lines; nullptr: the world's log only. Returns
    // nullptr (with an error line) when the embedded service cannot start.
    static RoomsBootstrap* Install(World& world, RoomsSettings settings,
                                   std::function<void(const std::string&)> output = {});

    // "Room '<name>' players: n0, n1" of the last change, empty outside a room.
    const std::string& playersLine() const { return playersLine_; }
    EmbeddedRoomService* embeddedService() const { return embedded_.get(); }

    void Update() override;
    void OnDestroy() override;

private:
    void Say(const std::string& line);
    bool SignedIn() const;

    RoomsSettings settings_;
    std::function<void(const std::string&)> output_;
    std::shared_ptr<EmbeddedRoomService> embedded_;
    bool connectAsked_ = false;
    bool quickPlayDone_ = false;
    int lobbyToken_ = 0;
    std::string playersLine_;
};

}  // namespace sk
