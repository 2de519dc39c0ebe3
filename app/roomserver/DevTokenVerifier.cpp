/*
 * Turns a token such as "dev:ann" into the id "ann"; a bare "dev:" or more than 128 characters
 * gives nullopt.
 */
#include "app/roomserver/DevTokenVerifier.h"

namespace sk {

std::optional<std::string> DevTokenVerifier::Verify(std::string_view token) {
    constexpr std::string_view kPrefix = "dev:";
    if (token.size() <= kPrefix.size() || token.size() > 128 || token.substr(0, 4) != kPrefix) {
        return std::nullopt;
    }
    return std::string(token.substr(kPrefix.size()));
}

}  // namespace sk
