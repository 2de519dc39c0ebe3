#pragma once

#include <string>
#include <vector>

namespace sk {

// One language entry of the localisation data asset.
struct LanguageData {
    std::string _name;
};

// A data asset listing languages; kept for content that carries it (the
// dictionaries of LocalizationManager do not read it).
struct LocalizationData {
    std::vector<LanguageData> Languages;
};

}  // namespace sk
