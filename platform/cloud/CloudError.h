#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace sk {

// Failure codes of the cloud services. The sign-in screen tells wrong credentials by the code
// 10000, so the account codes keep their numbers for good.
enum class CloudErrorCode : int {
    None = 0,
    InvalidCredentials = 10000,
    UserNameAlreadyExists = 10001,
    InvalidPassword = 10002,
    InvalidUserName = 10003,
    SessionExpired = 10004,
    NotSignedIn = 10005,
    ReadOnlyKey = 10006,
    RequestTooLarge = 10007,
    BadRequest = 10008,
    Unreachable = 10009,
    NotInitialized = 10010,
    Internal = 10011,
    TooManyAttempts = 10012,
    StoreFull = 10013,
    UnknownUser = 10014,
    // A conditional save found other values than it expected: read them again and retry.
    Conflict = 10015,
    // The account is banned: sign-in refused (the message carries the reason after
    // kBannedPrefix), saves refused except the player's own ban.
    AccountBanned = 10016,
};

// The message of an AccountBanned failure starts with this; the ban's reason follows.
inline constexpr const char* kBannedPrefix = "Account banned: ";

struct CloudError {
    int code = 0;
    std::string message;

    CloudError() = default;
    CloudError(int c, std::string m) : code(c), message(std::move(m)) {}
    CloudError(CloudErrorCode c, std::string m)
        : code(static_cast<int>(c)), message(std::move(m)) {}

    bool Is(CloudErrorCode c) const { return code == static_cast<int>(c); }
};

// A value or the failure that stopped it. No exceptions cross the cloud API.
template <typename T>
class CloudResult {
public:
    CloudResult(T value) : state_(std::move(value)) {}
    CloudResult(CloudError error) : state_(std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only valid when ok().
    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    // Only valid when !ok().
    const CloudError& error() const { return std::get<1>(state_); }

    T value_or(T fallback) const { return ok() ? value() : std::move(fallback); }

private:
    std::variant<T, CloudError> state_;
};

template <>
class CloudResult<void> {
public:
    CloudResult() = default;
    CloudResult(CloudError error) : error_(std::move(error)) {}

    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }
    const CloudError& error() const { return *error_; }

private:
    std::optional<CloudError> error_;
};

using CloudStatus = CloudResult<void>;

}  // namespace sk
