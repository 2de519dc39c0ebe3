// libFuzzer entry: the three catalogue files (items, maps, store), split at NUL bytes, are either
// refused with every fault named by file, or read into records whose texts, counts and numbers
// stay inside the reader's limits; never a crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/catalogue/CatalogueContent.h"
#include "core/catalogue/LocalStore.h"
#include "platform/base/tests/fuzz/FuzzCheck.h"

using sk::fuzz::Check;

namespace {

using Content = sk::CatalogueContent;

// Holds for an item of any kind. The finite check matters because a JSON number too large for
// float would otherwise turn into infinity.
void CheckItem(const Content::Item& item) {
    Check(!item.id.empty() && item.id.size() <= Content::kMaxTextBytes);
    Check(item.icon.size() <= Content::kMaxTextBytes);
    Check(std::isfinite(item.scaleForShop));
    Check(item.price >= 0 && item.experience >= 0 && item.openingLevel >= 0);
}

}  // namespace

// A missing NUL leaves the later files empty: "a\0b" gives "a", "b" and "". Bytes after a third
// NUL are ignored.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::string_view files[3];
    for (std::string_view& file : files) {
        const std::size_t end = rest.find('\0');
        file = rest.substr(0, end);
        // Without the npos test, end + 1 would wrap to 0 and hand the same text to the next file
        // again.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    const Content::Result result = Content::Parse(files[0], files[1], files[2]);
    // Tested in both directions: no data without an error to explain it, and no data alongside
    // errors.
    Check(result.ok() == result.errors.empty());
    for (const std::string& error : result.errors) {
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        Check(error.rfind("items.json: ", 0) == 0 || error.rfind("maps.json: ", 0) == 0 ||
              error.rfind("store.json: ", 0) == 0);
    }
    if (!result.ok())
        return 0;

    const Content::Data& catalogue = *result.data;
    // The entry limit applies to each list, hence twice the limit for the two map lists together.
    Check(catalogue.characters.size() <= Content::kMaxEntries &&
          catalogue.weapons.size() <= Content::kMaxEntries &&
          catalogue.maps.size() + catalogue.zombieMaps.size() <= 2 * Content::kMaxEntries);
    for (const auto& entries : {catalogue.characters, catalogue.vehicles, catalogue.bodyguards}) {
        for (const Content::Item& item : entries)
            CheckItem(item);
    }
    for (const Content::Weapon& weapon : catalogue.weapons) {
        CheckItem(weapon.item);
        Check(std::isfinite(weapon.gun.errorDelta.x) && std::isfinite(weapon.gun.errorDelta.y) &&
              std::isfinite(weapon.gun.errorDelta.z));
        // Every upgrade step is checked, as each has its own numbers that could overflow float.
        for (const auto& step : weapon.gun.gunParams) {
            Check(std::isfinite(step.damage) && std::isfinite(step.damagePerSecond) &&
                  std::isfinite(step.firerate) && std::isfinite(step.accurancy));
        }
    }
    for (const Content::WeaponSkinEntry& skin : catalogue.weaponSkins)
        CheckItem(skin.item);
    for (const Content::Category& category : catalogue.inventory) {
        for (const Content::Item& item : category.items)
            CheckItem(item);
    }
    for (const sk::Color& color : {catalogue.teamA_Color, catalogue.teamB_Color})
        Check(std::isfinite(color.r) && std::isfinite(color.g) && std::isfinite(color.b) &&
              std::isfinite(color.a));
    // An exact length, not an upper bound: Parse refuses shorter salts too.
    Check(catalogue.balanceSalt.size() == sk::LocalStore::kBalanceSaltLength);
    return 0;
}
