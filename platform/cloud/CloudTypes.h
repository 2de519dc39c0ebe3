#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cloud/CloudValue.h"

namespace sk {

// A signed-in session as the service hands it out. The token is the only secret a device keeps.
struct CloudSession {
    std::string token;
    std::string playerId;
    std::string userName;
};

// One analytics event as the game records it.
struct AnalyticsEvent {
    std::string name;
    CloudValues parameters;
};

// One analytics event as the service kept it.
struct StoredEvent {
    std::int64_t id = 0;
    std::string playerId;  // empty when sent without a session
    std::string name;
    CloudValues parameters;
    std::int64_t receivedAt = 0;  // Unix seconds
};

// The kinds of request a client sends; also the unit of fault injection in tests.
enum class CloudCall {
    Initialize,
    SignUp,
    SignIn,
    ResumeSession,
    SignOut,
    Load,
    LoadAll,
    Save,
    Delete,
    FetchConfig,
    SendEvents,
    VerifySession,
};

inline constexpr int kCloudCallCount = 12;

// "SignIn", "Save", ...: names in logs and the HTTP paths ("/v1/SignIn").
const char* CloudCallName(CloudCall call);
std::optional<CloudCall> CloudCallFromName(std::string_view name);

// A request as bytes: the same text crosses the loopback HTTP server or stays in process.
struct CloudRequest {
    CloudCall call = CloudCall::Initialize;
    std::string token;   // session token, empty when none
    std::string body;    // JSON text
    std::string source;  // the peer's address as the server saw it; empty in process
};

struct CloudReply {
    int code = 0;  // 0 on success, else a CloudErrorCode value
    std::string message;
    std::string body;  // JSON text on success

    bool ok() const { return code == 0; }
};

}  // namespace sk
