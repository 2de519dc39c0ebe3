/*
 * Decides from the downloaded configuration whether to show a banner for another game. Awake hides
 * the window and subscribes to NetworkManager's event; OnConfigsLoaded then checks the block step
 * by step and dismisses the banner at the first condition that fails. If all hold, the window
 * opens and LoadImage fetches the picture. Either button records the banner's id in the player
 * prefs, so that id is not shown again.
 */
#include "menus/banner/NewGameBanner.h"

#include <nlohmann/json.hpp>

#include "platform/cloud/CloudJson.h"

#include "core/screens/ScreenManager.h"
#include "menus/banner/NetworkManager.h"
#include "menus/banner/WebDownload.h"
#include "menus/common/MenuUi.h"
#include "platform/device/Png.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"

namespace sk {

namespace {

// A missing key or a value that is no string gives an empty string, so the typed read cannot
// throw.
std::string TextOf(const nlohmann::json& block, const char* key) {
    auto it = block.find(key);
    return it != block.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void NewGameBanner::DeclareMessages(MessageTable& t) {
    t.Add("OnTryBtn", &NewGameBanner::OnTryBtn);
    t.Add("OnHideBtn", &NewGameBanner::OnHideBtn);
}

void NewGameBanner::Awake() {
    menu_ui::SetActive(window, false);
    // Subscribed in Awake so that the listener is in place before NetworkManager's download, begun
    // at its start, can finish.
    token_ = NetworkManager::ConfigsLoaded.Subscribe(
        *this, [this](const std::string& text) { OnConfigsLoaded(text); });
}

void NewGameBanner::OnDestroy() {
    // The event is static and outlives this object, while the listener captures this; left
    // subscribed, it would be called on a destroyed banner.
    NetworkManager::ConfigsLoaded.Unsubscribe(token_);
}

bool NewGameBanner::HasTried() const {
    // The id is part of the key, so a banner with a new id is shown even if an earlier one was
    // dismissed.
    return PlayerPrefs::GetInt(kHasTriedPrefix + bannerId, 0) == 1;
}

void NewGameBanner::MarkTried() {
    PlayerPrefs::SetInt(kHasTriedPrefix + bannerId, 1);
}

void NewGameBanner::Dismiss() {
    gameObject().SetActive(false);
}

void NewGameBanner::OnConfigsLoaded(const std::string& text) {
    // The download may finish after the player has left the main menu.
    if (!ScreenManager::IsMainMenuSceneActive())
        return;
    // Outside text: bounded in size and depth before it is read.
    const nlohmann::json config = detail::ParseBoundedJson(text).value_or(nlohmann::json());
    const nlohmann::json* block = nullptr;
    // Text that could not be parsed has become a null value, which is no object; it leaves block
    // null and so counts as inactive.
    if (config.is_object()) {
        auto it = config.find(kBlock);
        if (it != config.end() && it->is_object())
            block = &*it;
    }
    bool active = false;
    if (block != nullptr) {
        auto it = block->find("IsActive");
        // Only a real boolean true switches the banner on; the string "true" or the number 1 does
        // not.
        active = it != block->end() && it->is_boolean() && it->get<bool>();
    }
    if (!active) {
        Dismiss();
        return;
    }
    // Must be set before HasTried, which builds its key from it.
    bannerId = TextOf(*block, "Id");
    if (bannerId == ownApplicationId || HasTried()) {
        Dismiss();
        return;
    }
    if (Text* title = gameTitle.Get()) {
        // Turned off before the text is set, so markup in the downloaded title is shown as plain
        // characters.
        title->SetSupportRichText(false);
        title->SetText(TextOf(*block, "gameTitle"));
    }
    bannerUrl = TextOf(*block, "AndroidUrl");
    if (bannerUrl.empty()) {
        Dismiss();
        return;
    }
    if (!IsAllowedStoreLink(bannerUrl)) {
        Debug::LogWarning("[NewGameBanner] A store link that is not allowed: " +
                          detail::LogSafe(bannerUrl));
        Dismiss();
        return;
    }
    menu_ui::SetActive(window, true);
    StartCoroutine(LoadImage(TextOf(*block, "Image")));
}

bool NewGameBanner::IsAllowedStoreLink(const std::string& url) const {
    constexpr std::string_view kScheme = "https://";
    if (url.rfind(kScheme, 0) != 0)
        return false;
    const std::size_t end = url.find_first_of("/?#:", kScheme.size());
    // With no delimiter end is npos; the length is then still huge and substr cuts it to the rest
    // of the string.
    const std::string host = url.substr(kScheme.size(), end - kScheme.size());
    for (const std::string& allowed : allowedStoreHosts) {
        if (host == allowed)
            return true;
    }
    return false;
}

// The address is taken by value because the caller passes a temporary; a reference would dangle
// once the routine is suspended.
Routine NewGameBanner::LoadImage(std::string address) {
    const WebDownload::Result result = co_await WebDownload::Get(address, kMaxImageBytes);
    // Starts as the download's error and is replaced by the decoder's if that step fails, so the
    // warning names the stage that went wrong.
    std::string error = result.error;
    std::optional<PngImage> picture;
    if (result.ok) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(result.body.data());
        picture = Png::Decode(std::span(bytes, result.body.size()), &error);
    }
    if (!picture) {
        Debug::LogWarning("[NewGameBanner] The banner's picture did not arrive: " +
                          detail::LogSafe(error));
        // The window is already open by now, so a failed picture has to take the whole banner down
        // again.
        Dismiss();
        co_return;
    }
    if (Image* image = previewImage.Get()) {
        image->SetType(ImageType::Simple);
        image->SetSprite(Sprite(
            "banner:" + bannerId,
            Vector2(static_cast<float>(picture->width), static_cast<float>(picture->height))));
    }
}

void NewGameBanner::OnTryBtn() {
    // The choice is recorded before the store page opens and the player leaves the game.
    MarkTried();
    Dismiss();
    if (IsAllowedStoreLink(bannerUrl))
        Application::OpenURL(bannerUrl);
}

void NewGameBanner::OnHideBtn() {
    MarkTried();
    Dismiss();
}

}  // namespace sk
