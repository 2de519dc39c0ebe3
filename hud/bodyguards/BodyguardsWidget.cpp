/*
 * Runs the bodyguard picker from catalogue to icon. At start it makes a button for each owned
 * bodyguard, and a click on one passes its id to SelectBodyguard, which spawns the guard through
 * our character. The list, the call button and the current icon are switched together by the
 * handlers, and their active flags are the only record of what the picker shows.
 */
#include "hud/bodyguards/BodyguardsWidget.h"

#include "character/motor/CharacterMotor.h"
#include "core/catalogue/DataModel.h"
#include "core/catalogue/ShopItem.h"
#include "match/controller/GameController.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "vehicles/bodyguards/Bodyguard.h"

namespace sk {

namespace {

// An empty handle is skipped, so handlers need not check each control first.
void SetShown(const Handle<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get())
        o->SetActive(shown);
}

}  // namespace

// The strings are separate from the method names: renaming a method leaves the name it is
// registered under unchanged.
void BodyguardsWidget::DeclareMessages(MessageTable& t) {
    t.Add("OnClickMe", &BodyguardsWidget::OnClickMe);
    t.Add("CloseWidget", &BodyguardsWidget::CloseWidget);
    t.Add("DestroyCurrentBodyguard", &BodyguardsWidget::DestroyCurrentBodyguard);
}

void BodyguardsWidget::Start() {
    BuildButtons();
}

// Null until both the controller and our player exist, so callers check the result each time.
CharacterMotor* BodyguardsWidget::Ours() {
    GameController* controller = GameController::Get();
    return controller != nullptr ? controller->OurPlayer.Get() : nullptr;
}

// Ownership is read here only, and nothing is cleared first: a second call would append another
// set of buttons to buttons_.
void BodyguardsWidget::BuildButtons() {
    const DataModel* catalogue = (*DataModel::instance).Get();
    const GameObject* shape = bodyguardButtonTemplate.Get();
    if (catalogue == nullptr || shape == nullptr)
        return;
    for (const Handle<GameObject>& guard : catalogue->Bodyguards) {
        const ShopItem* item = guard ? guard->GetComponent<ShopItem>() : nullptr;
        if (item == nullptr || !item->IsOwned())
            continue;
        GameObject& copy = Object::Instantiate(*shape, scrollContent.Get(), false);
        copy.transform().SetLocalScale(Vector3::one);
        copy.SetActive(true);
        if (Image* image = copy.GetComponent<Image>())
            image->SetSprite(item->icon);
        // The listener captures this copy by value, so the id stays valid after the loop has moved
        // on.
        const std::string id = item->id;
        if (Button* button = copy.GetComponent<Button>())
            button->onClick.AddListener(*this, [this, id] { SelectBodyguard(id); });
        buttons_.emplace_back(&copy, id);
    }
}

void BodyguardsWidget::OnClickMe() {
    const GameObject* list = scroll.Get();
    if (list == nullptr)
        return;
    // Closing is tested before the guard check, so an open list can be closed even while a
    // bodyguard is out.
    if (list->activeSelf()) {
        SetShown(scroll, false);
        return;
    }
    const CharacterMotor* ours = Ours();
    if (const Bodyguard* current = ours != nullptr ? ours->GetBodyguard() : nullptr) {
        world().log().Info("You already have a boduguard " + current->gameObject().name());
        return;
    }
    SetShown(scroll, true);
}

void BodyguardsWidget::CloseWidget() {
    SetShown(scroll, false);
    SetShown(callButton, true);
}

// The controls return to the call state even when there is no character to dismiss a guard from.
void BodyguardsWidget::DestroyCurrentBodyguard() {
    world().log().Info("DestroyCurrentBodyguard");
    if (CharacterMotor* ours = Ours())
        ours->DestroyCurrentBodyguard();
    SetShown(currentBodyguardIcon, false);
    SetShown(scroll, false);
    SetShown(callButton, true);
}

void BodyguardsWidget::SelectBodyguard(const std::string& id) {
    SetShown(scroll, false);
    CharacterMotor* ours = Ours();
    if (ours != nullptr)
        ours->SpawnBodyguard(id);
    SetShown(currentBodyguardIcon, true);
    SetShown(callButton, false);
    // The guard is read back in the same call, so the icon takes the new sprite only if
    // SpawnBodyguard has already set the guard; otherwise the earlier sprite stays.
    const Bodyguard* guard = ours != nullptr ? ours->GetBodyguard() : nullptr;
    const ShopItem* item = guard != nullptr ? guard->GetComponent<ShopItem>() : nullptr;
    const GameObject* icon = currentBodyguardIcon.Get();
    if (item == nullptr || icon == nullptr || icon->transform().childCount() == 0)
        return;
    if (Image* image = icon->transform().GetChild(0)->GetComponent<Image>())
        image->SetSprite(item->icon);
}

}  // namespace sk
