/*
 * Writes a dictionary text and the language font into the label on the same object, at start or on
 * request.
 */
#include "core/localization/LocalizedLabel.h"

#include "core/localization/LocalizationManager.h"
#include "platform/engine/Debug.h"
#include "platform/ui/Text.h"

namespace sk {

Text* LocalizedLabel::label() const {
    Text* text = GetComponent<Text>();
    if (text == nullptr)
        Debug::LogWarning("[LocalizedLabel] No text label on \"" +
                          detail::LogSafe(gameObject().name()) + "\"");
    return text;
}

void LocalizedLabel::Start() {
    Text* text = label();
    if (text == nullptr)
        return;
    // An empty key skips only the text; the font below is still applied.
    if (!localizationKey.empty())
        text->SetText(LocalizationManager::GetText(localizationKey));
    // Without a manager there is no language font: the label keeps its own.
    LocalizationManager* manager = LocalizationManager::instance.Get().Get();
    if (!saveMyFont && manager != nullptr)
        text->SetFont(manager->GetFont());
}

void LocalizedLabel::SetKey(std::string_view key) {
    Text* text = label();
    if (text == nullptr)
        return;
    // The key is not stored in localizationKey, so if this runs before Start, a key set there
    // replaces this text.
    text->SetText(LocalizationManager::GetText(key));
    if (LocalizationManager* manager = LocalizationManager::instance.Get().Get())
        text->SetFont(manager->GetFont());
}

}  // namespace sk
