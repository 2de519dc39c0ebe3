/*
 * Runs a version check when the component starts and drives the update panel from its result.
 * Start hides the panel, hooks the button and launches StartAsync, which initializes the cloud
 * services, subscribes to fetch completion and then fetches. The answer arrives through that event
 * in OnConfigFetched, which also stores the link that a click hands to OpenUpdateLink.
 */
#include "core/moderation/NewVersionChecker.h"

#include "platform/base/Format.h"
#include "platform/cloud/CloudServices.h"
#include "platform/device/DeviceInfo.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sk {

void NewVersionChecker::Start() {
    if (GameObject* panel = updatePanel.Get())
        panel->SetActive(false);
    if (Button* button = downloadButton.Get())
        clickListener_ = button->onClick.AddListener(*this, [this] { OpenUpdateLink(); });
    StartAsync();
}

Task<> NewVersionChecker::StartAsync() {
    Handle<NewVersionChecker> self(this);
    CloudServices& cloud = CloudServices::Current();
    CloudStatus started = co_await cloud.Initialize();
    if (!self)
        co_return;
    if (!started) {
        Debug::LogError("[VersionChecker] Ошибка: " + started.error().message);
        co_return;
    }
    // Subscribes before calling Fetch, so that the completion of this very fetch is not missed.
    fetchToken_ = cloud.RemoteConfig().FetchCompleted.Subscribe(
        *this, [this](const CloudStatus& status) { OnConfigFetched(status); });
    CloudStatus fetched = co_await cloud.RemoteConfig().Fetch();
    // The returned status serves only the error log; a successful result is handled by the
    // subscription.
    if (self && !fetched)
        Debug::LogError("[VersionChecker] Ошибка: " + fetched.error().message);
}

void NewVersionChecker::OnConfigFetched(const CloudStatus& response) {
    // A failed fetch brings nothing new; the panel keeps its state.
    if (!response)
        return;
    const CloudRemoteConfig& config = CloudServices::Current().RemoteConfig();
    const std::string& appVersion = Application::version();
    // The app's own version is the default, so a configuration without this key compares equal and
    // shows no panel.
    std::string latest = config.GetString(kLatestVersionKey, appVersion);
    std::string message = config.GetString(kUpdateMessageKey, kDefaultUpdateMessage);
    updateLink = config.GetString(kUpdateLinkKey, defaultUpdateLink);

    Debug::Log("СЕРВЕРНАЯ ВЕРСИЯ: " + detail::LogSafe(latest, kMaxLoggedVersionBytes));
    Debug::Log("ВЕРСИЯ ИГРЫ: " + appVersion);
    // Any difference counts: versions are compared as text, not ordered.
    if (latest != appVersion) {
        // An app newer than the published version gets here too: 1.3 against a configured 1.2
        // shows the panel.
        if (GameObject* panel = updatePanel.Get())
            panel->SetActive(true);
        if (Text* text = updateText.Get())
            text->SetText(Format::Utf16Truncate(Format::SanitizeUtf8(message), kMaxMessageUnits));
        Debug::Log("ДОСТУПНО ОБНОВЛЕНИЕ");
    } else {
        Debug::Log("ОБНОВЛЕНИЙ НЕТ");
    }
}

void NewVersionChecker::OpenUpdateLink() {
    // Stays empty until a fetch has succeeded, so an earlier click does nothing.
    if (updateLink.empty())
        return;
    if (!DeviceInfo::IsOpenableUrl(updateLink)) {
        Debug::LogWarning("[VersionChecker] Not an http or https link: " +
                          detail::LogSafe(updateLink));
        return;
    }
    Application::OpenURL(updateLink);
}

void NewVersionChecker::OnDestroy() {
    // A token of 0 means no subscription was made, as when the object is destroyed before
    // Initialize finishes. The service is looked up in a way that allows for its absence during
    // teardown.
    if (CloudServices* cloud = world().FindService<CloudServices>(); cloud && fetchToken_ != 0)
        cloud->RemoteConfig().FetchCompleted.Unsubscribe(fetchToken_);
    fetchToken_ = 0;
    if (Button* button = downloadButton.Get(); button && clickListener_ != 0)
        button->onClick.RemoveListener(clickListener_);
    clickListener_ = 0;
}

}  // namespace sk
