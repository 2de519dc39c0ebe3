#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Color.h"

namespace sk {

// What one icon shows: a catalogue item's stand-in, a model standing for a
// name that is no item (a category, a team), or a map's arena.
struct IconSubject {
    enum class Kind { Item, Model, Map };
    std::string icon;  // the sprite name
    Kind kind = Kind::Item;
    std::string id;             // item id, model id or map name
    std::string colourKey;      // a model's colour key
    std::optional<Color> tint;  // replaces a model's primary colour (team flags)
    bool sideView = false;      // hand-held things are seen from the side
    // The share of the subject's height, from its feet, left out of the frame
    // (a figure is shown from the waist up).
    float cropBelow = 0.0f;
};

// Every icon name the catalogue uses, each with its subject.
class IconSubjects {
public:
    // A name that is no catalogue item and the item or model drawn for it.
    struct Representative {
        const char* icon;
        IconSubject::Kind kind;
        const char* id;
        float cropBelow = 0.0f;
    };
    static const std::vector<Representative>& Representatives();

    // From the built-in catalogue files, in file order, one per name. Names no
    // item, map or representative covers go to `unknown`.
    static std::vector<IconSubject> FromCatalogue(std::vector<std::string>& unknown);
};

}  // namespace sk
