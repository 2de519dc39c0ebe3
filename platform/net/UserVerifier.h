#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sk {

// Turns a cloud session token into the user id it belongs to. The cloud
// library implements it; tests use a fake.
class UserVerifier {
public:
    using Done = std::function<void(std::optional<std::string> userId)>;

    virtual ~UserVerifier() = default;
    // The user id, or nullopt when the token is unknown or expired. Called on
    // the service's thread.
    virtual std::optional<std::string> Verify(std::string_view token) = 0;
    // Starts a check and calls `done` exactly once, on any thread. A verifier
    // that asks another server overrides this so the service never waits;
    // the default answers at once.
    virtual void VerifyAsync(std::string token, Done done) { done(Verify(token)); }
};

}  // namespace sk
