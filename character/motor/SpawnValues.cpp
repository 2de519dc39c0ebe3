/*
 * Gathers the local player's name, team, outfit and badge from the settings into one array of
 * positional values, and turns single values of such an array back into text. Writer and readers
 * agree on nothing but the position, so Collect has to append in the order of the index constants.
 * The settings store and the badge service are both optional, and each has a fallback when absent.
 */
#include "character/motor/SpawnValues.h"

#include <string_view>

#include "core/catalogue/BadgeManager.h"
#include "core/catalogue/PlayerBadge.h"
#include "core/session/StorageController.h"
#include "platform/base/Format.h"
#include "platform/engine/PlayerPrefs.h"

namespace sk {

std::string SpawnValues::LocalPlayerName() {
    if (StorageController* storage = (*StorageController::instance).Get())
        return storage->GetPlayerName();
    std::string name = PlayerPrefs::GetString(StorageController::kPlayerName);
    return name.empty() ? std::string("Player") : name;
}

std::string SpawnValues::SelectedCharacterId() {
    return PlayerPrefs::GetString(StorageController::kSelectedPlayer);
}

ValueArray SpawnValues::Collect(TeamID team, const std::string& characterId) {
    // The weapon is stored per character, under the character id followed by the suffix.
    const std::string weapon = PlayerPrefs::GetString(characterId + StorageController::kGunSuffix);
    std::string badge = "none";
    if (const BadgeManager* badges = (*BadgeManager::Instance).Get())
        badge = std::string(PlayerBadgeName(badges->localBadge));
    ValueArray values;
    // The appends below follow kName to kBadge one by one. Inserting or skipping one would shift
    // the later values under the wrong index.
    values.reserve(kCount);
    values.emplace_back(LocalPlayerName());
    values.emplace_back(static_cast<std::int32_t>(team));
    values.emplace_back(StorageController::GetHat());
    values.emplace_back(StorageController::GetEyes());
    values.emplace_back(StorageController::GetSmile());
    values.emplace_back(StorageController::GetShoes());
    values.emplace_back(StorageController::GetSuit());
    values.emplace_back(StorageController::GetPack());
    values.emplace_back(StorageController::GetTail());
    values.emplace_back(StorageController::GetEarring());
    values.emplace_back(
        static_cast<std::int32_t>(StorageController::GetSkinTextureIndex(characterId)));
    // Without a stored weapon an empty text still takes slot 11, which keeps the character id at
    // 12.
    values.emplace_back(weapon.empty() ? std::string() : StorageController::GetWeaponSkin(weapon));
    values.emplace_back(characterId);
    values.emplace_back(badge);
    return values;
}

// Never fails on a short array or an unexpected kind: an integer 1 gives "1", an index past the
// end gives an empty text.
std::string SpawnValues::TextAt(const ValueArray& data, std::size_t index) {
    if (index >= data.size())
        return {};
    const Value& value = data[index];
    if (const std::string* text = value.AsString())
        return *text;
    if (auto number = value.ToInteger())
        return std::to_string(*number);
    if (const float* f = value.AsFloat())
        return Format::ToString(*f);
    if (const double* d = value.AsDouble())
        return Format::ToString(*d);
    return {};
}

}  // namespace sk
