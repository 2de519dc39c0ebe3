#pragma once

#include <string_view>

namespace sk::detail {

// The catalogue files as built into the program (generated from data/).
extern const std::string_view kCatalogueItemsJson;
extern const std::string_view kCatalogueMapsJson;
extern const std::string_view kCatalogueStoreJson;

}  // namespace sk::detail
