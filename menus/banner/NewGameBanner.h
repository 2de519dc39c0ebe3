#pragma once

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sk {

// Shows the configuration text's active banner for another game once, until
// the player tries it or hides it. The try button opens only https pages of
// the allowed stores; a picture that does not arrive hides the banner.
class NewGameBanner : public MonoBehaviour {
public:
    static constexpr const char* kBlock = "NewGameBanner";
    static constexpr const char* kHasTriedPrefix = "HasTried";
    static constexpr std::size_t kMaxImageBytes = 4u << 20;

    std::string bannerId;
    std::string bannerUrl;
    Handle<Image> previewImage;
    Handle<Text> gameTitle;
    Handle<GameObject> window;
    // Settings: this game's own identifier (never advertised to itself) and
    // the store hosts a banner may send the player to.
    std::string ownApplicationId;
    std::vector<std::string> allowedStoreHosts;

    static void DeclareMessages(MessageTable& t);

    void Awake() override;
    void OnDestroy() override;

    void OnConfigsLoaded(const std::string& text);
    bool HasTried() const;
    void MarkTried();
    Routine LoadImage(std::string address);
    void OnTryBtn();
    void OnHideBtn();

    // Whether `url` is an https page on one of the allowed hosts.
    bool IsAllowedStoreLink(const std::string& url) const;

private:
    void Dismiss();
    int token_ = 0;
};

}  // namespace sk
