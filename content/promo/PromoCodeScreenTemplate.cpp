/*
 * Assembles the promo-code screen in code, with an entry window and a reward window of the same
 * size under one root. Build stretches the root over its parent, adds the screen component and
 * gives it the code table, then creates the controls and stores pointers to them in the
 * component's fields. The table has to be set before the component wakes. Register files Build
 * under the template's name, from which copies are made.
 */
#include "content/promo/PromoCodeScreenTemplate.h"

#include "content/promo/PromoCodeContent.h"
#include "core/shop/PromoCodeManager.h"
#include "core/shop/PromoCodeTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WidgetFactory.h"

namespace sk {

namespace {

// A widget whose transform is not a RectTransform is left where it is, without an error.
void Place(Component& widget, float x, float y) {
    if (auto* rect = dynamic_cast<RectTransform*>(&widget.transform()))
        rect->SetAnchoredPosition(Vector2(x, y));
}

}  // namespace

void PromoCodeScreenTemplate::Build(GameObject& root) {
    // The root may arrive with a plain transform; everything below needs the RectTransform, so one
    // is added then.
    auto* rect = dynamic_cast<RectTransform*>(&root.transform());
    if (rect == nullptr)
        rect = &root.AddComponent<RectTransform>();
    // Anchors at opposite corners with zero offsets make the root fill its parent at whatever size
    // that has.
    rect->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    rect->SetOffsetMin(Vector2(0, 0));
    rect->SetOffsetMax(Vector2(0, 0));

    PromoCodeManager& screen = root.AddComponent<PromoCodeManager>();
    PromoCodeContent::Configure(screen);

    Image& main = WidgetFactory::Panel(*rect, "MainWindow", Vector2(640, 420));
    Place(WidgetFactory::Label(main.transform(), "Title", "Promo code", Vector2(560, 60)), 0, 150);
    InputField& input = WidgetFactory::MakeInputField(main.transform(), "CodeInput",
                                                      "Enter promo code", Vector2(480, 70));
    // The field takes no more characters than the longest code the table allows.
    input.SetCharacterLimit(static_cast<int>(PromoCodeTable::kMaxCodeLength));
    Place(input, 0, 50);
    Button& apply =
        WidgetFactory::MakeButton(main.transform(), "ApplyButton", "Apply", Vector2(260, 70));
    Place(apply, 0, -50);
    Text& status = WidgetFactory::Label(main.transform(), "Status", "", Vector2(560, 50));
    Place(status, 0, -140);

    Image& reward = WidgetFactory::Panel(*rect, "RewardWindow", Vector2(640, 420));
    Text& headline = WidgetFactory::Label(reward.transform(), "Headline", "", Vector2(560, 60));
    Place(headline, 0, 100);
    Text& rewardText =
        WidgetFactory::Label(reward.transform(), "RewardText", "", Vector2(560, 120));
    Place(rewardText, 0, -20);

    screen._mainWindow = &main.gameObject();
    screen._rewardWindow = &reward.gameObject();
    screen._promoCodeInputField = &input;
    screen._applyPromoCodeButton = &apply;
    screen._statusLabel = &status;
    screen._rewardLabelSuccess = &headline;
    screen._rewardLabel = &rewardText;
}

void PromoCodeScreenTemplate::Register() {
    // A name that already has a builder is left alone, so a repeated call changes nothing.
    if (!TemplateLibrary::HasRegisteredBuilder(kName))
        TemplateLibrary::RegisterBuilder(kName, &PromoCodeScreenTemplate::Build);
}

}  // namespace sk
