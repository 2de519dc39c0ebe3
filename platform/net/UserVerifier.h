#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sk {

// Turns a cloud session token into the user id it belongs to. The cloud
// library implements it; tests use a fake.
class UserVerifier {
public:
    // What a check found: the user id of a live session, nothing for a token
    // that is unknown or expired, or `busy` when the check could not be made
    // (too many waiting): the client should try again later.
    struct Result {
        Result(std::optional<std::string> id = std::nullopt) : userId(std::move(id)) {}
        Result(std::string id) : userId(std::move(id)) {}
        Result(const char* id) : userId(std::string(id)) {}
        Result(std::nullopt_t) {}
        static Result Busy() {
            Result r;
            r.busy = true;
            return r;
        }
        std::optional<std::string> userId;
        bool busy = false;
    };
    using Done = std::function<void(Result)>;
    // Set when the client that a check is for has gone: a check that has not
    // started yet is dropped (its `done` still runs, with no user).
    using Cancelled = std::shared_ptr<const std::atomic<bool>>;

    virtual ~UserVerifier() = default;
    // The user id, or nullopt when the token is unknown or expired. Called on
    // the service's thread.
    virtual std::optional<std::string> Verify(std::string_view token) = 0;
    // Starts a check and calls `done` exactly once, on any thread. A verifier
    // that asks another server overrides this so the service never waits;
    // the default answers at once.
    virtual void VerifyAsync(std::string token, Done done, Cancelled cancelled) {
        (void)cancelled;
        done(Result(Verify(token)));
    }
};

}  // namespace sk
