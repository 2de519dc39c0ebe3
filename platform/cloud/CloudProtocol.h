#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/cloud/CloudError.h"
#include "platform/cloud/CloudTypes.h"
#include "platform/cloud/CloudValue.h"

namespace sk {

// The JSON bodies of cloud requests and replies, written and read the same way whether they
// cross HTTP or stay in process. Readers never throw: malformed text is a BadRequest error.
class CloudProtocol {
public:
    static constexpr int kVersion = 1;

    static std::string CredentialsBody(std::string_view userName, std::string_view password);
    static std::string KeysBody(const std::vector<std::string>& keys);
    static std::string ValuesBody(const CloudValues& values);
    // A save applied only while the keys of `expected` hold those values.
    static std::string ConditionalValuesBody(const CloudValues& values,
                                             const CloudValues& expected);
    static std::string KeyBody(std::string_view key);
    static std::string EventsBody(const std::vector<AnalyticsEvent>& events);
    static std::string TokenBody(std::string_view token);
    static std::string EmptyBody() { return "{}"; }

    static CloudResult<CloudSession> ReadSession(std::string_view body);
    static CloudResult<CloudValues> ReadValues(std::string_view body);
    // The expected values of a save; empty when it has none.
    static CloudResult<CloudValues> ReadExpected(std::string_view body);
    static CloudResult<int> ReadAccepted(std::string_view body);
    static CloudResult<std::string> ReadPlayerId(std::string_view body);

    static CloudResult<std::pair<std::string, std::string>> ReadCredentials(std::string_view body);
    static CloudResult<std::vector<std::string>> ReadKeys(std::string_view body,
                                                          std::size_t maxKeys);
    static CloudResult<std::string> ReadKey(std::string_view body);
    static CloudResult<std::vector<AnalyticsEvent>> ReadEvents(std::string_view body,
                                                               std::size_t maxEvents);
    static CloudResult<std::string> ReadToken(std::string_view body);

    static std::string SessionBody(const CloudSession& session);
    static std::string ValuesReplyBody(const CloudValues& values);
    static std::string AcceptedBody(int accepted);
    static std::string PlayerIdBody(std::string_view playerId);
    static std::string ErrorBody(const CloudError& error);
    static std::string HelloBody();

    // The error a failed reply stands for.
    static CloudError ReplyError(const CloudReply& reply);
    // A failed reply with the error's code and message.
    static CloudReply Failure(const CloudError& error);
    static CloudReply Success(std::string body);

    // The HTTP status a failure is sent with (the body carries the exact code).
    static int HttpStatus(int code);
};

}  // namespace sk
