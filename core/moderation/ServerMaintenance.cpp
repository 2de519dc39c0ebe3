/*
 * Keeps one boolean in step with the remote configuration and raises an event when it flips. Start
 * runs a coroutine that subscribes to FetchCompleted, initialises the cloud, fetches once and then
 * schedules a repeating poll by message name. The start-up fetch and the polls do not read the
 * value themselves: they trigger a fetch, and OnConfigFetched, called through the subscription,
 * compares and stores it. OnDestroy undoes the schedule, the subscription and the claim on the
 * instance slot.
 */
#include "core/moderation/ServerMaintenance.h"

#include "platform/base/Format.h"
#include "platform/cloud/CloudServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SingleInstance.h"

namespace sk {

WorldStatic<Handle<ServerMaintenance>> ServerMaintenance::instance_;
StaticEvent<bool> ServerMaintenance::MaintenanceStatusChanged;

namespace {
constexpr const char* kPollName = "FetchMaintenanceStatus";
}

ServerMaintenance* ServerMaintenance::GetInstance() {
    // The first Get reaches the slot, the second turns the handle into a pointer, which is null
    // once OnDestroy has released the slot.
    return instance_.Get().Get();
}

void ServerMaintenance::DeclareMessages(MessageTable& table) {
    // The poll is found by this name, so registering, scheduling and cancelling have to use the
    // same constant.
    table.Add(kPollName, &ServerMaintenance::FetchMaintenanceStatus);
}

ServerMaintenance::ListenerToken ServerMaintenance::AddStatusListener(Listener listener) {
    return MaintenanceStatusChanged.Subscribe(std::move(listener));
}

ServerMaintenance::ListenerToken ServerMaintenance::AddStatusListener(const Object& owner,
                                                                      Listener listener) {
    return MaintenanceStatusChanged.Subscribe(owner, std::move(listener));
}

void ServerMaintenance::RemoveStatusListener(ListenerToken token) {
    MaintenanceStatusChanged.Unsubscribe(token);
}

void ServerMaintenance::Awake() {
    if (!ClaimSingleInstance(instance_, *this, InstanceLifetime::Persistent))
        return;
}

void ServerMaintenance::Start() {
    if (GetInstance() != this)
        return;  // a second copy on its way out
    StartAsync();
}

Task<> ServerMaintenance::StartAsync() {
    Handle<ServerMaintenance> self(this);
    CloudServices& cloud = CloudServices::Current();
    // Subscribed before the first await, so the start-up fetch and fetches made by other code
    // already reach OnConfigFetched.
    fetchToken_ = cloud.RemoteConfig().FetchCompleted.Subscribe(
        *this, [this](const CloudStatus& status) { OnConfigFetched(status); });
    CloudStatus started = co_await cloud.Initialize();
    // The object can be destroyed while the coroutine is suspended, so the handle is checked
    // before members are used again.
    if (!self)
        co_return;
    if (started) {
        CloudStatus fetched = co_await cloud.RemoteConfig().Fetch();
        if (!self)
            co_return;
        if (!fetched)
            Debug::LogWarning("[ServerMaintenance] " + fetched.error().message);
    } else {
        Debug::LogWarning("[ServerMaintenance] " + started.error().message);
    }
    // Poll even after a failed start: the switch must still be seen once the
    // cloud is reachable (the polls wait for the services to be initialised).
    CancelInvoke(kPollName);
    InvokeRepeating(kPollName, kPollPeriod, kPollPeriod);
}

Task<> ServerMaintenance::FetchMaintenanceStatus() {
    CloudServices& cloud = CloudServices::Current();
    if (!cloud.IsInitialized())
        co_return;
    CloudStatus status = co_await cloud.RemoteConfig().Fetch();
    if (!status)
        Debug::LogWarning("[ServerMaintenance] Ошибка обновления конфига: " +
                          status.error().message);
}

void ServerMaintenance::OnConfigFetched(const CloudStatus& response) {
    // A failed fetch brings no configuration: the switch keeps its value.
    if (!response)
        return;
    bool value = CloudServices::Current().RemoteConfig().GetBool(kConfigKey, false);
    // The field starts as false, so a first fetch that reads false raises nothing. Fetched values
    // true, true, false give two events.
    if (value == IsMaintenance)
        return;
    // Stored before the event, so a listener that asks IsServersClosed gets the new value.
    IsMaintenance = value;
    Debug::Log("[ServerMaintenance] Режим тех. обслуживания изменен на: " +
               Format::ToString(value));
    MaintenanceStatusChanged.Invoke(value);
}

void ServerMaintenance::OnDestroy() {
    CancelInvoke(kPollName);
    // Token 0 means Start never subscribed, as with a second copy that is removed.
    if (CloudServices* cloud = world().FindService<CloudServices>(); cloud && fetchToken_ != 0)
        cloud->RemoteConfig().FetchCompleted.Unsubscribe(fetchToken_);
    fetchToken_ = 0;
    ReleaseSingleInstance(instance_, *this);
}

}  // namespace sk
