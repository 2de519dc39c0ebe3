#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/localization/LanguageKey.h"
#include "core/localization/LocFont.h"
#include "platform/device/DeviceInfo.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

// The game's menu and message texts in English and Russian. The language is
// chosen once, from the device's system language, when the manager wakes; the
// manager then survives scene loads. One per world.
class LocalizationManager : public MonoBehaviour {
public:
    using Dictionary = std::map<std::string, std::string, std::less<>>;

    static constexpr const char* kNotFound = "not found";

    // The live manager of the current world.
    static WorldStatic<Handle<LocalizationManager>> instance;
    static WorldStatic<LanguageKey> currentLangKey;
    // The dictionary of currentLangKey; null until a language is chosen.
    static WorldStatic<const Dictionary*> currentTexts;

    // Built once, never changed; both hold the same keys.
    static const Dictionary& englishTexts();
    static const Dictionary& russianTexts();

    LocFont EnFont;
    LocFont RuFont;

    void Awake() override;
    void OnDestroy() override;

    // English or Russian; any other value keeps the current dictionary.
    static void SetLanguage(LanguageKey key);
    // The current language's text for the key (exact match), or "not found".
    // Before any language is chosen the English dictionary answers.
    static std::string GetText(std::string_view key);
    // Russian for a Russian system, English for every other one.
    static LanguageKey LanguageFor(SystemLanguage language);

    // The font of the current language.
    const std::string& GetFont() const;
};

}  // namespace sk
