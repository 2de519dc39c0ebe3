#pragma once

#include <string>

#include "platform/cloud/CloudError.h"
#include "platform/engine/Future.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

class Text;
class Button;

// Compares the app's version with the one published in the remote
// configuration and shows an update panel with the configured message and a
// link button when they differ.
class NewVersionChecker : public MonoBehaviour {
public:
    static constexpr const char* kLatestVersionKey = "latestVersion";
    static constexpr const char* kUpdateMessageKey = "updateMessage";
    static constexpr const char* kUpdateLinkKey = "telegramUrl";
    static constexpr const char* kDefaultUpdateMessage = "Доступно новое обновление!";
    // Cuts for texts from the configuration before they reach the log or the panel.
    static constexpr std::size_t kMaxLoggedVersionBytes = 64;
    static constexpr std::size_t kMaxMessageUnits = 1000;

    Handle<GameObject> updatePanel;
    Handle<Text> updateText;
    Handle<Button> downloadButton;
    // The link used when the configuration has none (a deployment setting).
    std::string defaultUpdateLink = "https://t.me/skirmish_game";

    std::string updateLink;  // the link last read from the configuration

    void Start() override;
    void OnDestroy() override;

    void OnConfigFetched(const CloudStatus& response);
    // Opens updateLink when it is an http or https link.
    void OpenUpdateLink();

private:
    Task<> StartAsync();

    int fetchToken_ = 0;
    int clickListener_ = 0;
};

}  // namespace sk
