#include "menus/settings/SettingsScreen.h"

#include "core/session/StorageController.h"

namespace sk {

void SettingsScreen::DeclareMessages(MessageTable& t) {
    t.Add("OnBackButtonClick", &SettingsScreen::OnBackButtonClick);
}

void SettingsScreen::OnShow() {
    BaseScreen::OnShow();
    // The field starts from the stored name, so leaving untouched keeps it.
    if (StorageController* storage = (*StorageController::instance).Get()) {
        if (InputField* field = nameInput.Get())
            field->SetTextWithoutNotify(storage->GetPlayerName());
    }
}

void SettingsScreen::MoveToPreviousScreen() {
    BaseScreen::MoveToPreviousScreen();
    const InputField* field = nameInput.Get();
    StorageController* storage = (*StorageController::instance).Get();
    // An emptied field would leave the player a made-up default name.
    if (field != nullptr && storage != nullptr && !field->text().empty())
        storage->SetPlayerName(field->text());
}

}  // namespace sk
