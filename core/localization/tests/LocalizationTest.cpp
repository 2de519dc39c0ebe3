/*
 * Exercises the choice of dictionary and font, key lookup, the single persistent manager and both
 * kinds of label. The fixture supplies a world and helpers that build managers and labels in it; a
 * label test sets the component's fields, steps one frame so that Start runs, then reads the Text.
 * The two tests that vary the system language by table row build a fresh world for each row, so
 * the language chosen in one row cannot reach the next.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/localization/LocalizationData.h"
#include "core/localization/LocalizationManager.h"
#include "core/localization/LocalizedLabel.h"
#include "core/localization/LocalizedLabel2.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/ui/Text.h"

namespace sk {
namespace {

// GoogleTest makes a new fixture object for each test, so each one begins in its own world with no
// language chosen and no manager.
class LocalizationTest : public ::testing::Test {
protected:
    World& world() { return h_.world(); }

    // The system language has to be set before AddComponent, because the manager picks its
    // dictionary while it is being added. The fonts can follow afterwards: they are read only when
    // a label or GetFont asks for them.
    LocalizationManager& MakeManager(SystemLanguage language) {
        world().device().SetSystemLanguage(language);
        GameObject& object = world().CreateGameObject("LocalizationManager");
        auto& manager = object.AddComponent<LocalizationManager>();
        manager.EnFont.font = "LatinSans";
        manager.RuFont.font = "CyrillicSans";
        return manager;
    }

    // Adds only the Text. The caller attaches the localized component through gameObject() and can
    // still set its fields, since Start waits for the next stepped frame.
    Text& MakeLabel(const std::string& text, const std::string& font) {
        GameObject& object = world().CreateGameObject("Label");
        Text& label = object.AddComponent<Text>();
        label.SetText(text);
        label.SetFont(font);
        return label;
    }

    sk::testing::WorldHarness h_;
    // Must stay declared after h_: members are built in declaration order and destroyed in
    // reverse, so the scope opens on an existing world and closes before that world goes away.
    World::Scope scope_{h_.world()};
};

TEST_F(LocalizationTest, SystemLanguageChoosesDictionaryAndFont) {
    struct Case {
        SystemLanguage system;
        LanguageKey key;
        const char* won;
        const char* font;
    };
    // Of these systems only Russian selects the Russian dictionary. Ukrainian has none of its own
    // and is not mapped to Russian: it expects "Won" in "LatinSans", as French and Unknown do.
    const Case cases[] = {
        {SystemLanguage::Russian, LanguageKey::Russian, "выиграла", "CyrillicSans"},
        {SystemLanguage::English, LanguageKey::English, "Won", "LatinSans"},
        {SystemLanguage::French, LanguageKey::English, "Won", "LatinSans"},
        {SystemLanguage::Ukrainian, LanguageKey::English, "Won", "LatinSans"},
        {SystemLanguage::Unknown, LanguageKey::English, "Won", "LatinSans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SystemLanguageName(c.system));
        sk::testing::WorldHarness fresh;
        // Makes the row's world the current one over the fixture's until the end of the iteration,
        // so the static calls below read this row's manager.
        World::Scope scope(fresh.world());
        fresh.world().device().SetSystemLanguage(c.system);
        GameObject& object = fresh.world().CreateGameObject("LocalizationManager");
        auto& manager = object.AddComponent<LocalizationManager>();
        manager.EnFont.font = "LatinSans";
        manager.RuFont.font = "CyrillicSans";
        // No frame is stepped before this check, which pins that the language is chosen during
        // AddComponent and not in a later Start.
        EXPECT_EQ(*LocalizationManager::currentLangKey, c.key);
        EXPECT_EQ(LocalizationManager::GetText("won"), c.won);
        // This key reads "Kills" in both dictionaries, so the Russian row expects the English word
        // too.
        EXPECT_EQ(LocalizationManager::GetText("frags"), "Kills");
        EXPECT_EQ(manager.GetFont(), c.font);
    }
}

TEST_F(LocalizationTest, DictionariesHoldTheSameKeysAndExactTexts) {
    const auto& en = LocalizationManager::englishTexts();
    const auto& ru = LocalizationManager::russianTexts();
    // With equal sizes and no repeated keys, finding each English key in the Russian dictionary
    // proves the key sets equal: an extra Russian key would leave some English key without a
    // partner. Adding a text means adding it to both dictionaries and raising both counts.
    ASSERT_EQ(en.size(), 63u);
    ASSERT_EQ(ru.size(), 63u);
    for (const auto& [key, text] : en)
        EXPECT_TRUE(ru.contains(key)) << key;

    struct Case {
        const char* key;
        const char* english;
        const char* russian;
    };
    // Texts are compared to the character, whitespace included. In "free_coins" the line break
    // comes after the space in English but before it in Russian.
    const Case cases[] = {
        {"play", "Play", "Играть"},
        {"free_coins", "Free \ncoins", "Бесплатные\n монеты"},
        {"watch_clips_msg", "Watch clips and get  coins", "Смотри видео и получай монеты"},
        {"shop_screen_title", "Shop", "Настройки игрока"},
        {"apply", "Apply", "Применить"},
        {"too_many_vehicles", "Too many vehicles in the scene, remove some to create new",
         "Слишком много машин на сцене, удалите некоторые чтобы создать новые"},
        {"ads_disabled", "Ads is disabled!", "Реклама отключена!"},
        {"incorrect_password", "Incorrect password", "Неверный пароль"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // SetLanguage is static and works with no manager in the world. Each row sets both
        // languages itself, so the order of the rows does not matter.
        LocalizationManager::SetLanguage(LanguageKey::English);
        EXPECT_EQ(LocalizationManager::GetText(c.key), c.english);
        LocalizationManager::SetLanguage(LanguageKey::Russian);
        EXPECT_EQ(LocalizationManager::GetText(c.key), c.russian);
    }
}

TEST_F(LocalizationTest, MissingKeysAndEarlyRequests) {
    // No language chosen yet in this world: English answers.
    EXPECT_EQ(*LocalizationManager::currentTexts, nullptr);
    EXPECT_EQ(LocalizationManager::GetText("play"), "Play");
    // Keys are case-sensitive: "Play" is the English text, while the key is "play".
    EXPECT_EQ(LocalizationManager::GetText("Play"), "not found");
    // GetText treats an empty key like an unknown one. A label with an empty key behaves
    // differently and keeps its text, as LabelTakesTextAndFontOnStart shows.
    EXPECT_EQ(LocalizationManager::GetText(""), "not found");

    // Starts from Russian so that a fall back to English would be noticed: after the value 7
    // "play" must still read "Играть".
    LocalizationManager::SetLanguage(LanguageKey::Russian);
    // A value outside the enum keeps the dictionary in use.
    LocalizationManager::SetLanguage(static_cast<LanguageKey>(7));
    EXPECT_EQ(LocalizationManager::GetText("play"), "Играть");
}

TEST_F(LocalizationTest, ManagerIsSingleAndSurvivesSceneLoads) {
    // The next scene holds only a floor and no manager, so a manager found after the load must
    // have been carried over.
    world().scenes().AddBuilder("Next", [](World& w) { w.CreateGameObject("Floor"); });
    LocalizationManager& first = MakeManager(SystemLanguage::Russian);
    // Changes the device's language before the duplicate is added. Had the duplicate chosen a
    // language, "back" would no longer read "Назад" below.
    world().device().SetSystemLanguage(SystemLanguage::English);
    GameObject& second = world().CreateGameObject("LocalizationManager2");
    second.AddComponent<LocalizationManager>();
    // The duplicate's object is looked up only after a full frame, which leaves time for a
    // deferred removal.
    h_.StepFrames(1);
    EXPECT_EQ(world().Find("LocalizationManager2"), nullptr);
    EXPECT_EQ(LocalizationManager::instance.Get().Get(), &first);
    // The second copy chose nothing: the language stays Russian.
    EXPECT_EQ(LocalizationManager::GetText("back"), "Назад");

    world().scenes().LoadSceneNow("Next");
    h_.StepFrames(1);
    EXPECT_EQ(LocalizationManager::instance.Get().Get(), &first);
}

TEST_F(LocalizationTest, LabelTakesTextAndFontOnStart) {
    struct Case {
        const char* key;
        bool saveMyFont;
        const char* text;
        const char* font;
    };
    // Key and font flag act independently. With an empty key and saveMyFont false, "keep me" stays
    // but "OwnFont" still becomes "CyrillicSans". An unknown key is not treated as empty: its "not
    // found" replaces the text.
    const Case cases[] = {
        {"back", false, "Назад", "CyrillicSans"},
        {"back", true, "Назад", "OwnFont"},
        {"", false, "keep me", "CyrillicSans"},
        {"", true, "keep me", "OwnFont"},
        {"no_such_key", false, "not found", "CyrillicSans"},
    };
    // One manager serves all rows. The labels pile up in the same world, but each row checks only
    // the one it made.
    MakeManager(SystemLanguage::Russian);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.saveMyFont ? " own font" : ""));
        Text& text = MakeLabel("keep me", "OwnFont");
        auto& label = text.gameObject().AddComponent<LocalizedLabel>();
        // Set between AddComponent and the first frame, because Start reads the key and the flag
        // once.
        label.localizationKey = c.key;
        label.saveMyFont = c.saveMyFont;
        h_.StepFrames(1);
        EXPECT_EQ(text.text(), c.text);
        EXPECT_EQ(text.font(), c.font);
    }
}

// saveMyFont holds back the font change in Start only; a later SetKey replaces the font even when
// the flag is set.
TEST_F(LocalizationTest, SetKeyAlwaysTakesTheLanguageFont) {
    MakeManager(SystemLanguage::English);
    Text& text = MakeLabel("", "OwnFont");
    auto& label = text.gameObject().AddComponent<LocalizedLabel>();
    label.saveMyFont = true;
    // Start runs with an empty key here, so the font check that follows isolates the effect of
    // saveMyFont.
    h_.StepFrames(1);
    EXPECT_EQ(text.font(), "OwnFont");
    label.SetKey("score");
    EXPECT_EQ(text.text(), "Score");
    EXPECT_EQ(text.font(), "LatinSans");
}

// The text lookup needs no manager and answers in English, while the font comes from the manager.
// Without one the text changes and the font stays.
TEST_F(LocalizationTest, LabelWithoutManagerKeepsItsFont) {
    Text& text = MakeLabel("", "OwnFont");
    auto& label = text.gameObject().AddComponent<LocalizedLabel>();
    label.localizationKey = "menu";
    h_.StepFrames(1);
    EXPECT_EQ(text.text(), "Menu");
    EXPECT_EQ(text.font(), "OwnFont");
    // A label without a text component is reported, not a crash.
    world().CreateGameObject("Bare").AddComponent<LocalizedLabel>().localizationKey = "menu";
    // Nothing is checked after this frame; the test passes if Start returns normally without a
    // Text beside it.
    h_.StepFrames(1);
}

TEST_F(LocalizationTest, SixLanguageLabelPicksBySystemLanguage) {
    struct Case {
        SystemLanguage system;
        bool germanEmpty;
        const char* text;
    };
    // The last two rows cover the fall back to English: German with an empty German text, and
    // Japanese, for which the label has no field. Both expect "Hello".
    const Case cases[] = {
        {SystemLanguage::English, false, "Hello"}, {SystemLanguage::Russian, false, "Привет"},
        {SystemLanguage::Spanish, false, "Hola"},  {SystemLanguage::Portuguese, false, "Ola"},
        {SystemLanguage::French, false, "Salut"},  {SystemLanguage::German, false, "Hallo"},
        {SystemLanguage::German, true, "Hello"},   {SystemLanguage::Japanese, false, "Hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SystemLanguageName(c.system));
        sk::testing::WorldHarness fresh;
        World::Scope scope(fresh.world());
        fresh.world().device().SetSystemLanguage(c.system);
        GameObject& object = fresh.world().CreateGameObject("Label");
        Text& text = object.AddComponent<Text>();
        text.SetFont("OwnFont");
        auto& label = object.AddComponent<LocalizedLabel2>();
        label.englishText = "Hello";
        label.russianText = "Привет";
        label.spanishText = "Hola";
        label.portugueseText = "Ola";
        label.frenchText = "Salut";
        label.germanText = c.germanEmpty ? "" : "Hallo";
        fresh.StepFrames(1);
        EXPECT_EQ(text.text(), c.text);
        // No manager in this world: the label keeps its own font.
        EXPECT_EQ(text.font(), "OwnFont");
    }
}

TEST_F(LocalizationTest, SixLanguageLabelTakesManagerFontUnlessKept) {
    // There is no Spanish dictionary, so the manager settles on English and its "LatinSans" font,
    // while LocalizedLabel2 still follows the device's Spanish.
    MakeManager(SystemLanguage::Spanish);
    Text& shared = MakeLabel("", "OwnFont");
    auto& label = shared.gameObject().AddComponent<LocalizedLabel2>();
    label.englishText = "Play";
    label.spanishText = "Jugar";
    Text& kept = MakeLabel("", "OwnFont");
    auto& keeper = kept.gameObject().AddComponent<LocalizedLabel2>();
    keeper.englishText = "Play";
    // This label also has no Spanish text, so it shows the English "Play" and, because of the
    // flag, keeps "OwnFont".
    keeper.saveMyFont = true;
    h_.StepFrames(1);
    // Spanish here, while the dictionaries answer in English.
    EXPECT_EQ(shared.text(), "Jugar");
    EXPECT_EQ(LocalizationManager::GetText("play"), "Play");
    // The Spanish text is shown in the font of the manager's language, here the English one.
    EXPECT_EQ(shared.font(), "LatinSans");
    EXPECT_EQ(kept.text(), "Play");
    EXPECT_EQ(kept.font(), "OwnFont");
}

}  // namespace
}  // namespace sk
