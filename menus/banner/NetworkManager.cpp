/*
 * Fetches the configuration text at start, limited in size, and raises ConfigsLoaded with it; an
 * empty address or a failed download ends the routine without raising the event.
 */
#include "menus/banner/NetworkManager.h"

#include "menus/banner/WebDownload.h"
#include "platform/engine/Debug.h"

namespace sk {

StaticEvent<const std::string&> NetworkManager::ConfigsLoaded;

Routine NetworkManager::StartRoutine() {
    if (configsUrl.empty())
        co_return;
    const WebDownload::Result result = co_await WebDownload::Get(configsUrl, kMaxConfigBytes);
    if (!result.ok) {
        Debug::LogWarning("[NetworkManager] The configuration text did not arrive: " +
                          detail::LogSafe(result.error));
        co_return;
    }
    ConfigsLoaded.Invoke(result.body);
}

}  // namespace sk
