/*
 * Looks up the game's texts by key in one of two fixed tables. Awake claims the single-instance
 * slot, maps the system language to a LanguageKey and passes it to SetLanguage, which stores both
 * the key and a pointer to the matching table in per-world statics. GetText follows the pointer
 * and GetFont tests the key, so the two have to change together. Text lookup is static and works
 * without a manager object, but the fonts are fields of the manager, so GetFont needs a live one.
 */
#include "core/localization/LocalizationManager.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SingleInstance.h"

namespace sk {

// Labels must check what this handle yields, as it gives null when there is no manager.
WorldStatic<Handle<LocalizationManager>> LocalizationManager::instance;
// Starts as English to agree with GetText, which uses the English table while currentTexts is
// null.
WorldStatic<LanguageKey> LocalizationManager::currentLangKey{LanguageKey::English};
// Points at one of the two function-local tables and owns nothing, so it is never deleted.
WorldStatic<const LocalizationManager::Dictionary*> LocalizationManager::currentTexts{nullptr};

const LocalizationManager::Dictionary& LocalizationManager::englishTexts() {
    // Built on the first call and kept until the program ends, so pointers stored by SetLanguage
    // stay valid and worlds can share the table. Keys are matched exactly: renaming one here needs
    // the same change in the Russian table and wherever the key is used.
    static const Dictionary texts{
        {"play", "Play"},
        {"play_teamfight", "Battle"},
        {"play_custom", "Custom"},
        {"shop", "Shop"},
        {"toch_to_enter_name", "Touch to enter name"},
        {"back", "Back"},
        {"balance", "Balance"},
        {"capture_flag", "Capture flag"},
        {"password", "Password"},
        {"team_fight", "Team fight"},
        {"deathmatch", "Deathmatch"},
        {"sandbox", "Sandbox"},
        {"loading", "Loading..."},
        {"connection_screen_title", "Connect to game"},
        {"load_game_btn", "Load game"},
        {"create_game_btn", "Create game"},
        {"room_title", "room"},
        {"room_players_count", "players"},
        {"mode", "mode"},
        {"map", "map"},
        {"shop_screen_title", "Shop"},
        {"free_coins", "Free \ncoins"},
        {"apply", "Apply"},
        {"not_enough_money", "Not enough money"},
        {"buy", "Buy"},
        {"new_game_screen_title", "New game"},
        {"create_new_game_btn", "Create game"},
        {"select_game_mode_lbl", "Select game mode"},
        {"select_map_lbl", "Select map"},
        {"enter_game_title", "Enter title"},
        {"map_players", "Players count"},
        {"saved_game_screen_title", "Saved games"},
        {"select_saved_map", "Select saved map"},
        {"watch_clips_msg", "Watch clips and get  coins"},
        {"get_free_money_btn", "Get"},
        {"failed_to_load_video", "Failed toload video,\n try later"},
        {"waiting_other_players", "Waiting other players . . ."},
        {"me_was_kicked_msg", "You was kicked from the room"},
        {"menu", "Menu"},
        {"continue", "Continue"},
        {"team", "Team"},
        {"won", "Won"},
        {"it_is_a_draw", "It's a draw"},
        {"winner_reward", "winner reward"},
        {"exp", "exp"},
        {"coins", "coins"},
        {"player_name", "Player"},
        {"frags", "Kills"},
        {"kill_assists", "Kill assists"},
        {"deaths", "Deaths"},
        {"reward", "Reward"},
        {"raund_completed", "Raund completed"},
        {"join_team_lbl", "Join team"},
        {"join_btn", "Join"},
        {"score", "Score"},
        {"update", "Update"},
        {"not_now_update", "Not now"},
        {"new_version_msg", "New version available.\nIt's better to update"},
        {"too_many_objects", "Too many objects in the scene, remove some to create new"},
        {"too_many_vehicles", "Too many vehicles in the scene, remove some to create new"},
        {"any_purchace_will_dis_ads", "Any purchace will disable ads"},
        {"ads_disabled", "Ads is disabled!"},
        {"incorrect_password", "Incorrect password"},
    };
    return texts;
}

const LocalizationManager::Dictionary& LocalizationManager::russianTexts() {
    // A lookup here does not fall back to English: a key present only in the English table would
    // give "not found" to Russian players. A text that is the same in both languages therefore
    // needs its own entry, as "play_teamfight" has with "Battle".
    static const Dictionary texts{
        {"play", "Играть"},
        {"play_teamfight", "Battle"},
        {"play_custom", "Custom"},
        {"shop", "Магазин"},
        {"toch_to_enter_name", "Введи свой ник"},
        {"back", "Назад"},
        {"balance", "Баланс"},
        {"capture_flag", "Захват флага"},
        {"password", "Пароль"},
        {"team_fight", "Командный бой"},
        {"deathmatch", "Все против всех"},
        {"sandbox", "Песочница"},
        {"loading", "Загрузка..."},
        {"connection_screen_title", "Подключение к игре"},
        {"load_game_btn", "Загрузить игру"},
        {"create_game_btn", "Создать игру"},
        {"room_title", "название"},
        {"room_players_count", "игроков"},
        {"mode", "режим"},
        {"map", "карта"},
        {"shop_screen_title", "Настройки игрока"},
        {"free_coins", "Бесплатные\n монеты"},
        {"apply", "Применить"},
        {"not_enough_money", "Не хватает монет чтобы получить"},
        {"buy", "Купить"},
        {"new_game_screen_title", "Новая игра"},
        {"create_new_game_btn", "Создать игру"},
        {"select_game_mode_lbl", "Выбери режим"},
        {"select_map_lbl", "Выбери карту"},
        {"enter_game_title", "Название"},
        {"map_players", "Игроков"},
        {"saved_game_screen_title", "Сохраненные игры"},
        {"select_saved_map", "Выбери игру"},
        {"watch_clips_msg", "Смотри видео и получай монеты"},
        {"get_free_money_btn", "Получить"},
        {"failed_to_load_video", "Не удалость загрузить видео,\n попробуйте позже"},
        {"waiting_other_players", "Ожидание других игроков"},
        {"me_was_kicked_msg", "Тебя кикнули o_O"},
        {"menu", "Меню"},
        {"continue", "Продолжить"},
        {"team", "Команда"},
        {"won", "выиграла"},
        {"it_is_a_draw", "Ничья"},
        {"winner_reward", "награда"},
        {"exp", "опыта"},
        {"coins", "монет"},
        {"player_name", "Игрок"},
        {"frags", "Kills"},
        {"kill_assists", "Kill assists"},
        {"deaths", "Deaths"},
        {"reward", "Награда"},
        {"raund_completed", "Раунд окончен"},
        {"join_team_lbl", "Выбери команду"},
        {"join_btn", "Присоединиться"},
        {"score", "Score"},
        {"update", "Обновить"},
        {"not_now_update", "Не сейчас"},
        {"new_version_msg", "Новая версия доступна, пожалуйста обновите"},
        {"too_many_objects",
         "Слишком много объектов на сцене, удалите некоторые чтобы создать новые"},
        {"too_many_vehicles",
         "Слишком много машин на сцене, удалите некоторые чтобы создать новые"},
        {"any_purchace_will_dis_ads", "Любая покупка отключит рекламу"},
        {"ads_disabled", "Реклама отключена!"},
        {"incorrect_password", "Неверный пароль"},
    };
    return texts;
}

void LocalizationManager::Awake() {
    // A manager that fails to claim the slot stops here, so it cannot reset a language that has
    // been chosen since the first one woke.
    if (!ClaimSingleInstance(instance, *this, InstanceLifetime::Persistent))
        return;
    SetLanguage(LanguageFor(Application::systemLanguage()));
}

void LocalizationManager::OnDestroy() {
    // Runs for a manager whose claim failed as well. The language key and table pointer are left
    // alone, so GetText goes on answering in the chosen language after the manager is gone.
    ReleaseSingleInstance(instance, *this);
}

LanguageKey LocalizationManager::LanguageFor(SystemLanguage language) {
    // A German or French system gets English, for example, since there are only two tables.
    return language == SystemLanguage::Russian ? LanguageKey::Russian : LanguageKey::English;
}

void LocalizationManager::SetLanguage(LanguageKey key) {
    *currentLangKey = key;
    // There is no default case: a new LanguageKey value needs its own case here, or the key would
    // change while the texts stayed in the previous language. GetFont would need a matching choice
    // too.
    switch (key) {
        case LanguageKey::English:
            *currentTexts = &englishTexts();
            break;
        case LanguageKey::Russian:
            *currentTexts = &russianTexts();
            break;
    }
}

std::string LocalizationManager::GetText(std::string_view key) {
    const Dictionary* texts = *currentTexts;
    // Lets labels that start before a manager has woken, or in a world without one, still show
    // English text.
    if (texts == nullptr)
        texts = &englishTexts();
    // The map's std::less<> comparator allows a search by string_view without building a temporary
    // string.
    auto found = texts->find(key);
    // The result is a copy, so callers may keep it across a language change. Case counts: "play"
    // finds "Play", but "Play" as a key gives "not found".
    return found == texts->end() ? std::string(kNotFound) : found->second;
}

const std::string& LocalizationManager::GetFont() const {
    // Returns a reference to the manager's own field, so it must not be kept longer than the
    // manager. The fonts are set per manager object, unlike the texts, which are shared.
    return *currentLangKey == LanguageKey::Russian ? RuFont.font : EnFont.font;
}

}  // namespace sk
