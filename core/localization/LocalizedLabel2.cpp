/*
 * Picks one of six texts held by the component itself, by system language, and takes only the font
 * from the manager.
 */
#include "core/localization/LocalizedLabel2.h"

#include "core/localization/LocalizationManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/ui/Text.h"

namespace sk {

const std::string& LocalizedLabel2::TextFor(SystemLanguage language) const {
    // Holds pointers to the fields, so no text is copied and the returned reference outlives this
    // array.
    const std::pair<SystemLanguage, const std::string*> choices[] = {
        {SystemLanguage::English, &englishText}, {SystemLanguage::Russian, &russianText},
        {SystemLanguage::Spanish, &spanishText}, {SystemLanguage::Portuguese, &portugueseText},
        {SystemLanguage::French, &frenchText},   {SystemLanguage::German, &germanText},
    };
    for (const auto& [lang, text] : choices) {
        // An empty translation counts as missing: a Spanish system with no spanishText gets
        // englishText.
        if (language == lang && !text->empty())
            return *text;
    }
    return englishText;
}

void LocalizedLabel2::Start() {
    Text* text = GetComponent<Text>();
    if (text == nullptr) {
        Debug::LogWarning("[LocalizedLabel2] No text label on \"" +
                          detail::LogSafe(gameObject().name()) + "\"");
        return;
    }
    text->SetText(TextFor(Application::systemLanguage()));
    LocalizationManager* manager = LocalizationManager::instance.Get().Get();
    // The manager knows two fonts, so a French text gets EnFont while the manager's language is
    // English.
    if (!saveMyFont && manager != nullptr)
        text->SetFont(manager->GetFont());
}

}  // namespace sk
