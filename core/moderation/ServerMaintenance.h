#pragma once

#include <functional>

#include "platform/cloud/CloudError.h"
#include "platform/engine/Future.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/StaticEvent.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

// The operators' maintenance switch from the remote configuration: read at
// start and every minute after, with an event on each change so the room
// controller and the connection screen can refuse or drop the room service.
// One per world; survives scene changes.
class ServerMaintenance : public MonoBehaviour {
public:
    static constexpr const char* kConfigKey = "maintenance";
    static constexpr float kPollPeriod = 60.0f;

    using Listener = std::function<void(bool)>;
    using ListenerToken = StaticEvent<bool>::Token;

    bool IsMaintenance = false;

    // Raised with the new value whenever IsMaintenance changes.
    static StaticEvent<bool> MaintenanceStatusChanged;

    static ServerMaintenance* GetInstance();
    static void DeclareMessages(MessageTable& table);

    // Listeners of the switch; remove them with the token they were given. One
    // added with an owner goes away with it.
    static ListenerToken AddStatusListener(Listener listener);
    static ListenerToken AddStatusListener(const Object& owner, Listener listener);
    static void RemoveStatusListener(ListenerToken token);

    bool IsServersClosed() const { return IsMaintenance; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Starts a fetch; the value arrives through OnConfigFetched.
    Task<> FetchMaintenanceStatus();
    void OnConfigFetched(const CloudStatus& response);

private:
    Task<> StartAsync();

    static WorldStatic<Handle<ServerMaintenance>> instance_;
    int fetchToken_ = 0;
};

}  // namespace sk
