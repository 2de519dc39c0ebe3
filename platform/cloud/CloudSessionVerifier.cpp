/*
 * Turns a session token into a player id, by a direct call into the service core or by a POST to a
 * cloudserver. The factory used decides the path: it fills either core_ or client_, and Verify
 * tests core_ first.
 */
#include "platform/cloud/CloudSessionVerifier.h"

#include <httplib.h>

#include "platform/cloud/CloudProtocol.h"
#include "platform/cloud/SessionCache.h"

namespace sk {

std::unique_ptr<CloudSessionVerifier> CloudSessionVerifier::InProcess(
    std::shared_ptr<CloudServiceCore> core) {
    // The core must not be null: an empty core_ would send Verify to client_, which this factory
    // leaves unset.
    std::unique_ptr<CloudSessionVerifier> verifier(new CloudSessionVerifier());
    verifier->core_ = std::move(core);
    return verifier;
}

std::unique_ptr<CloudSessionVerifier> CloudSessionVerifier::OverHttp(HttpCloudSettings settings) {
    std::unique_ptr<CloudSessionVerifier> verifier(new CloudSessionVerifier());
    verifier->http_ = std::move(settings);
    verifier->client_ =
        std::make_unique<httplib::Client>(verifier->http_.host, verifier->http_.port);
    verifier->client_->set_connection_timeout(verifier->http_.connectTimeoutSeconds, 0);
    verifier->client_->set_read_timeout(verifier->http_.readTimeoutSeconds, 0);
    verifier->client_->set_keep_alive(true);
    verifier->client_->set_tcp_nodelay(true);
    return verifier;
}

CloudSessionVerifier::~CloudSessionVerifier() = default;

std::optional<std::string> CloudSessionVerifier::Verify(std::string_view token) {
    if (!SessionCache::IsWellFormed(token))
        return std::nullopt;
    if (core_)
        return core_->VerifySession(token);
    // The in-process path has returned by now, so just HTTP calls queue here for the shared
    // client.
    std::lock_guard lock(mutex_);
    auto result =
        client_->Post("/v1/VerifySession", CloudProtocol::TokenBody(token), "application/json");
    // The result is empty when no reply came, so it is tested before its status is read.
    if (!result || result->status != 200 || result->body.size() > 4096)
        return std::nullopt;
    auto player = CloudProtocol::ReadPlayerId(result->body);
    if (!player || player.value().empty())
        return std::nullopt;
    return player.value();
}

}  // namespace sk
