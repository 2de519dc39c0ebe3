#pragma once

namespace sk {

// The languages the game's own dictionaries cover.
enum class LanguageKey { English = 0, Russian = 1 };

}  // namespace sk
