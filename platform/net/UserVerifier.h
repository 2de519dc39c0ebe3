#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sk {

// Turns a cloud session token into the user id it belongs to. The cloud
// library implements it; tests use a fake. Called on the service's thread.
class UserVerifier {
public:
    virtual ~UserVerifier() = default;
    // The user id, or nullopt when the token is unknown or expired.
    virtual std::optional<std::string> Verify(std::string_view token) = 0;
};

}  // namespace sk
