/*
 * Turns the outfit list into compact JSON text and back. Reading is all or nothing: an oversized
 * text, a syntax error or one entry that is not an object refuses the whole list, while a faulty
 * field inside an entry only becomes empty. The ordered JSON type keeps members in the order they
 * are written, so equal lists give equal text.
 */
#include "core/shop/OutfitCollection.h"

#include <nlohmann/json.hpp>

namespace sk {

namespace {

using Json = nlohmann::ordered_json;

std::string Member(const Json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return {};
    return found->get<std::string>();
}

void Fail(std::string* error, std::string text) {
    if (error != nullptr)
        *error = std::move(text);
}

}  // namespace

std::string OutfitCollection::ToJson() const {
    Json list = Json::array();
    for (const PlayerOutfit& outfit : outfits) {
        Json entry = Json::object();
        entry["name"] = outfit.name;
        entry["hat"] = outfit.hat;
        entry["eyes"] = outfit.eyes;
        entry["smile"] = outfit.smile;
        entry["shoes"] = outfit.shoes;
        entry["pack"] = outfit.pack;
        entry["suit"] = outfit.suit;
        entry["tail"] = outfit.tail;
        entry["player"] = outfit.player;
        list.push_back(std::move(entry));
    }
    Json root = Json::object();
    root["outfits"] = std::move(list);
    // Broken UTF-8 in a typed name is replaced rather than thrown on.
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<OutfitCollection> OutfitCollection::FromJson(std::string_view json,
                                                           std::string* error) {
    // Checked before parsing, so an oversized text costs no parsing work.
    if (json.size() > kMaxJsonBytes) {
        Fail(error, "the outfit list is too long");
        return std::nullopt;
    }
    // The last argument turns exceptions off: bad syntax comes back as a discarded value, which
    // the next check catches together with a root such as [] or 5.
    Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Fail(error, "the outfit list is not a JSON object");
        return std::nullopt;
    }
    OutfitCollection collection;
    auto list = root.find("outfits");
    // A missing or null list is a valid empty collection, not an error, so {} reads as no outfits
    // and `error` stays untouched.
    if (list == root.end() || list->is_null())
        return collection;
    if (!list->is_array()) {
        Fail(error, "\"outfits\" is not an array");
        return std::nullopt;
    }
    for (const Json& entry : *list) {
        if (!entry.is_object()) {
            Fail(error, "an outfit is not a JSON object");
            return std::nullopt;
        }
        PlayerOutfit outfit;
        outfit.name = Member(entry, "name");
        outfit.hat = Member(entry, "hat");
        outfit.eyes = Member(entry, "eyes");
        outfit.smile = Member(entry, "smile");
        outfit.shoes = Member(entry, "shoes");
        outfit.pack = Member(entry, "pack");
        outfit.suit = Member(entry, "suit");
        outfit.tail = Member(entry, "tail");
        outfit.player = Member(entry, "player");
        collection.outfits.push_back(std::move(outfit));
    }
    return collection;
}

}  // namespace sk
