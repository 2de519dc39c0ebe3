#pragma once

#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"
#include "platform/ui/Text.h"

namespace sk {

// The room list's connection screen, as far as the room controller needs it:
// the status line, the loading panel hidden once the lobby is joined, and the
// maintenance panel. The full screen (room rows, buttons) is built on this.
class GameConnectionScreen : public MonoBehaviour {
public:
    static constexpr const char* kMaintenanceText =
        "Servers are temporarily closed\nfor maintenance";

    // The shown screen, or empty.
    static WorldStatic<Handle<GameConnectionScreen>> instance;

    Handle<Text> networkLogText;      // the status line widget (optional)
    Handle<GameObject> loadingPanel;  // shown until the lobby is joined
    Handle<GameObject> maintenancePanel;
    Handle<Text> maintenanceText;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Writes the status line.
    void SetNetworkLogText(std::string_view text);
    const std::string& networkLog() const { return networkLog_; }
    // Hides the loading panel while the screen is active.
    void OnJoinedLobby();
    // True: shows the maintenance panel and drops the room connection;
    // false: hides it.
    void OnMaintenanceChanged(bool closed);

    // The status line of the shown screen, if any (a no-op without one).
    static void WriteStatus(std::string_view text);

private:
    std::string networkLog_;
    int maintenanceToken_ = 0;
};

}  // namespace sk
