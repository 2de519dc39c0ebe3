/*
 * Checks a player report and passes it on as a custom analytics event. GetInstance finds or
 * creates the manager, and its Awake claims the world's single instance and starts data collection
 * in the background. SendReport does not wait for that start; it needs a session with a user id
 * and refuses a report on oneself.
 */
#include "core/moderation/ReportManager.h"

#include "core/session/GameSession.h"
#include "platform/base/Format.h"
#include "platform/cloud/CloudServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SingleInstance.h"

namespace sk {

WorldStatic<Handle<ReportManager>> ReportManager::instance_;

namespace {
// Sanitizes first, so that the cut counts UTF-16 units of valid text.
std::string Bounded(std::string_view text, std::size_t units) {
    return Format::Utf16Truncate(Format::SanitizeUtf8(text), units);
}
}  // namespace

ReportManager* ReportManager::GetInstance() {
    if (ReportManager* current = instance_.Get().Get())
        return current;
    // Covers a manager that is in the scene but not yet registered in instance_.
    if (auto* found = Object::FindObjectOfType<ReportManager>())
        return found;
    GameObject& object = GameObject::Create(kObjectName);
    // Relies on Awake running inside AddComponent: it fills instance_, which is read again below.
    object.AddComponent<ReportManager>();
    return instance_.Get().Get();
}

void ReportManager::Awake() {
    if (!ClaimSingleInstance(instance_, *this, InstanceLifetime::Persistent))
        return;
    InitializeAnalytics();
}

void ReportManager::OnDestroy() {
    ReleaseSingleInstance(instance_, *this);
}

Task<> ReportManager::InitializeAnalytics() {
    CloudServices& cloud = CloudServices::Current();
    CloudStatus started = co_await cloud.Initialize();
    if (!started) {
        Debug::LogError("[ReportManager] Ошибка инициализации: " + started.error().message);
        co_return;
    }
    // From the wait on, only the cloud reference is used and no member, so this coroutine needs no
    // handle to itself.
    cloud.Analytics().StartDataCollection();
    Debug::Log("[ReportManager] Аналитика запущена.");
}

void ReportManager::SendReport(std::string_view targetId, std::string_view reason) {
    GameSession* session = GameSession::GetInstance();
    if (session == nullptr || session->userId.empty()) {
        Debug::LogError("[ReportManager] Вы не авторизованы!");
        return;
    }
    // Compares the full id, before Bounded may shorten it.
    if (session->userId == targetId) {
        Debug::LogWarning("[ReportManager] Нельзя отправить жалобу на самого себя!");
        return;
    }
    std::string target = Bounded(targetId, kMaxIdUnits);
    Debug::Log("[ReportManager] Отправка жалобы на игрока " + detail::LogSafe(target));
    CloudValues parameters;
    parameters.emplace("reporter_id", CloudValue(session->userId));
    // target is moved from here, so the log line that uses it has to come earlier.
    parameters.emplace("target_id", CloudValue(std::move(target)));
    parameters.emplace("report_reason", CloudValue(Bounded(reason, kMaxReasonUnits)));
    CloudAnalytics& analytics = CloudServices::Current().Analytics();
    analytics.CustomEvent(kEventName, std::move(parameters));
    analytics.Flush();
    Debug::Log("[ReportManager] УСПЕХ! Жалоба сохранена в аналитике.");
}

}  // namespace sk
