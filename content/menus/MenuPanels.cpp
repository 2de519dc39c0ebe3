/*
 * Builds two full-screen popups, an offer of another game and a rating question, and registers
 * their builders by template name. Each builder puts the controlling component on the root, hangs
 * a backdrop below it and hands that to the component as its window. Buttons call back to the root
 * by method name.
 */
#include "content/menus/MenuPanels.h"

#include "content/menus/MenuStyle.h"
#include "menus/banner/NetworkManager.h"
#include "menus/banner/NewGameBanner.h"
#include "menus/banner/ReviewGameWidget.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sk {

using namespace menu_style;

void MenuPanels::BuildBanner(GameObject& root) {
    RectTransform& rect = Stretch(root);
    NewGameBanner& banner = root.AddComponent<NewGameBanner>();
    banner.ownApplicationId = kApplicationId;
    banner.allowedStoreHosts = {"play.google.com", "apps.apple.com"};
    root.AddComponent<NetworkManager>().configsUrl = kConfigsUrl;

    Image& cover = Backdrop(rect, "Window", kCover);
    banner.window = &cover.gameObject();
    Image& window = Panel(cover.transform(), "Panel", Vector2(600, 440), 0, 0);
    Label(window.transform(), "Headline", "A new game from us", Vector2(540, 50), 0, 180, 28);
    // The title starts empty and the preview plain white; the banner holds pointers to both.
    banner.gameTitle = &Label(window.transform(), "GameTitle", "", Vector2(540, 40), 0, 130, 24);
    banner.previewImage =
        &Panel(window.transform(), "Preview", Vector2(400, 225), 0, 0, Color::white);
    // The handler is a plain string, so renaming the method on the component must be matched here;
    // the compiler will not notice.
    MakeButton(window.transform(), "TryButton", "Try it", Vector2(200, 60), -120, -170, &root,
               "OnTryBtn", std::nullopt, kAccent);
    MakeButton(window.transform(), "HideButton", "Not now", Vector2(200, 60), 120, -170, &root,
               "OnHideBtn");
    // Only the backdrop is hidden. The root stays as it was, so its component can show the window
    // later.
    cover.gameObject().SetActive(false);
}

void MenuPanels::BuildReview(GameObject& root) {
    RectTransform& rect = Stretch(root);
    ReviewGameWidget& review = root.AddComponent<ReviewGameWidget>();
    review.fallbackUrl = kRateFallbackUrl;
    Image& cover = Backdrop(rect, "Window", kCover);
    review.window = &cover.gameObject();
    Image& window = Panel(cover.transform(), "Panel", Vector2(620, 300), 0, 0);
    Label(window.transform(), "Question", "Enjoying Skirmish? Rate the game!", Vector2(580, 60), 0,
          80, 26);
    // Buttons 170 wide at a spacing of 190 leave gaps of 20.
    MakeButton(window.transform(), "YesButton", "Rate", Vector2(170, 60), -190, -70, &root,
               "OnBtnYes", std::nullopt, kAccent);
    MakeButton(window.transform(), "LaterButton", "Later", Vector2(170, 60), 0, -70, &root,
               "OnBtnLater");
    MakeButton(window.transform(), "NeverButton", "Never", Vector2(170, 60), 190, -70, &root,
               "OnBtnNever");
    cover.gameObject().SetActive(false);
}

// The checks let this be called again without registering a name twice.
void MenuPanels::Register() {
    if (!TemplateLibrary::HasRegisteredBuilder(kBanner))
        TemplateLibrary::RegisterBuilder(kBanner, &BuildBanner);
    if (!TemplateLibrary::HasRegisteredBuilder(kReview))
        TemplateLibrary::RegisterBuilder(kReview, &BuildReview);
}

}  // namespace sk
