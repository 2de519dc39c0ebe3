/*
 * Collects the icon names in the built-in catalogue documents and decides what to draw for each.
 * One walker goes through the parsed documents in turn, recursing through objects and arrays, and
 * makes a subject of each node that has a string `icon`. Its set of seen names is shared by the
 * documents, so the first use of a name decides its subject. A name is matched against the
 * representatives, then the item models, then the map names.
 */
#include "content/icons/IconSubjects.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "content/catalogue/CatalogueFiles.h"
#include "content/models/StandInModels.h"
#include "core/catalogue/MapID.h"

namespace sk {
namespace {

using Kind = IconSubject::Kind;

// Figures are framed from the waist up, so their faces and colours show.
constexpr float kFigureCrop = 0.5f;
// A flag by its cloth and the top of its pole.
constexpr float kFlagCrop = 0.55f;

// Catalogue sections whose items are held in the hand.
bool HeldSection(const std::string& section) {
    return section == "weapons" || section == "weaponSkins";
}

// The result points into the static table, so it stays valid for the life of the program.
const IconSubjects::Representative* FindRepresentative(const std::string& icon) {
    const auto& table = IconSubjects::Representatives();
    const auto it =
        std::find_if(table.begin(), table.end(), [&](const auto& r) { return icon == r.icon; });
    return it == table.end() ? nullptr : &*it;
}

std::optional<Color> TintOf(const nlohmann::json& entry) {
    const auto it = entry.find("color");
    if (it == entry.end() || !it->is_array() || it->size() < 3)
        return std::nullopt;
    // Every element is checked before any is read, since get<float> throws on a value of the wrong
    // type. A fourth number is accepted but not used: [1, 0.5, 0, 0.2] gives an opaque colour.
    for (const auto& v : *it)
        if (!v.is_number())
            return std::nullopt;
    return Color((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), 1.0f);
}

// Holds references to the caller's lists, so it must not outlive them.
struct Walker {
    std::vector<IconSubject>& out;
    std::vector<std::string>& unknown;
    std::set<std::string> seen;

    // The entry must have a string under `icon`; Walk checks that first, as the const operator[]
    // may not be used with a missing key.
    void Add(const nlohmann::json& entry, const std::string& section) {
        const std::string icon = entry["icon"].get<std::string>();
        // The name is marked as seen before it is resolved, so one without a subject is also
        // reported just once.
        if (icon.empty() || !seen.insert(icon).second)
            return;
        IconSubject s;
        s.icon = icon;
        s.tint = TintOf(entry);
        const std::string id = entry.contains("id") && entry["id"].is_string()
                                   ? entry["id"].get<std::string>()
                                   : std::string();
        // Representatives come first, so a name in that table is drawn from it even if its entry
        // has an id with a model. The icon name doubles as the colour key, which is how team_a and
        // team_b share the flag model but not the colour.
        if (const auto* r = FindRepresentative(icon)) {
            s.kind = r->kind;
            s.id = r->id;
            s.colourKey = icon;
            s.cropBelow = r->cropBelow;
        } else if (!id.empty() && !StandInModels::ModelForItem(id).empty()) {
            s.kind = Kind::Item;
            s.id = id;
            s.sideView = HeldSection(section);
            if (StandInModels::ModelForItem(id) == "humanoid")
                s.cropBelow = kFigureCrop;
        } else if (!id.empty() && MapIDFromName(id)) {
            s.kind = Kind::Map;
            s.id = id;
        } else {
            unknown.push_back(icon);
            return;
        }
        out.push_back(std::move(s));
    }

    void Walk(const nlohmann::json& node, const std::string& section) {
        if (node.is_object()) {
            // An entry's children are walked as well, so icons nested inside it are found.
            if (node.contains("icon") && node["icon"].is_string())
                Add(node, section);
            // The section is the first key met on the way down and is then kept: everything below
            // "weapons" is walked as "weapons", however deep. nlohmann::json keeps members sorted
            // by key, so they come in that order, while array elements keep the order of the text.
            for (const auto& [key, value] : node.items())
                Walk(value, section.empty() ? key : section);
        } else if (node.is_array()) {
            for (const auto& value : node)
                Walk(value, section);
        }
    }
};

}  // namespace

const std::vector<IconSubjects::Representative>& IconSubjects::Representatives() {
    // Categories show one of their items; teams a flag in the team's colour.
    static const std::vector<Representative> table = {
        {"cat_props", Kind::Item, "crate"},         {"cat_vehicles", Kind::Item, "sandbox_sedan"},
        {"cat_pets", Kind::Item, "pet_dog"},        {"cat_other", Kind::Item, "hoverboard"},
        {"cat_horses", Kind::Item, "horse_brown"},  {"cat_food", Kind::Item, "burger"},
        {"cat_plants", Kind::Item, "tree"},         {"team_a", Kind::Model, "flag", kFlagCrop},
        {"team_b", Kind::Model, "flag", kFlagCrop},
    };
    return table;
}

std::vector<IconSubject> IconSubjects::FromCatalogue(std::vector<std::string>& unknown) {
    std::vector<IconSubject> out;
    Walker walker{out, unknown, {}};
    for (std::string_view text :
         {detail::kCatalogueItemsJson, detail::kCatalogueMapsJson, detail::kCatalogueStoreJson}) {
        // With exceptions turned off, text that does not parse gives a discarded value, and that
        // document adds no subjects.
        const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        if (!doc.is_discarded())
            walker.Walk(doc, "");
    }
    return out;
}

}  // namespace sk
