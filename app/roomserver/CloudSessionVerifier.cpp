/*
 * Turns an asynchronous cloud request into a blocking session check: Verify sends the token,
 * sleeps on a future until the completion fills it or the wait runs out, then takes the player id
 * from the reply body. Each way of failing gives nullopt, so a caller can't tell a refusal from a
 * timeout.
 */
#include "app/roomserver/CloudSessionVerifier.h"

#include <future>

#include "platform/cloud/CloudBackend.h"
#include "platform/cloud/CloudProtocol.h"

namespace sk {

CloudSessionVerifier::CloudSessionVerifier(std::shared_ptr<CloudBackend> backend,
                                           std::chrono::milliseconds wait)
    : backend_(std::move(backend)), wait_(wait) {}

std::optional<std::string> CloudSessionVerifier::Verify(std::string_view token) {
    // A token of 4096 bytes still goes out; one of 4097 is refused without a request.
    if (!backend_ || token.empty() || token.size() > 4096) {
        return std::nullopt;
    }
    // Shared with the completion, which may run after we stopped waiting.
    auto reply = std::make_shared<std::promise<CloudReply>>();
    std::future<CloudReply> answer = reply->get_future();
    CloudRequest request;
    request.call = CloudCall::VerifySession;
    request.body = CloudProtocol::TokenBody(token);
    backend_->Send(std::move(request), [reply](CloudReply r) { reply->set_value(std::move(r)); });
    if (answer.wait_for(wait_) != std::future_status::ready) {
        return std::nullopt;
    }
    CloudReply r = answer.get();
    if (!r.ok()) {
        return std::nullopt;
    }
    auto id = CloudProtocol::ReadPlayerId(r.body);
    if (!id || id.value().empty()) {
        return std::nullopt;
    }
    return id.value();
}

}  // namespace sk
