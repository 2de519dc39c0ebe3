/*
 * Answers one cloud request: it checks the body's size, reads what the call needs from the body,
 * calls the service core and writes the result as a reply. Errors from reading and from the core
 * both become failure replies, so a caller has one form to deal with. The handler holds no state
 * but the shared core, and a signed-in player's token travels beside the body.
 */
#include "platform/cloud/CloudRequestHandler.h"

#include "platform/cloud/CloudProtocol.h"

namespace sk {

CloudRequestHandler::CloudRequestHandler(std::shared_ptr<CloudServiceCore> core)
    : core_(std::move(core)) {}

CloudReply CloudRequestHandler::Handle(const CloudRequest& request) const {
    const CloudLimits& limits = core_->limits();
    // Refused before any parsing, so a body over the limit costs no JSON work. A body of exactly
    // maxBodyBytes passes.
    if (request.body.size() > limits.maxBodyBytes)
        return CloudProtocol::Failure(
            CloudError(CloudErrorCode::RequestTooLarge, "Request body too large"));
    // These three helpers turn a core result into a reply; they differ in the body written on
    // success.
    auto status = [](const CloudStatus& result) {
        return result.ok() ? CloudProtocol::Success(CloudProtocol::EmptyBody())
                           : CloudProtocol::Failure(result.error());
    };
    auto values = [](const CloudResult<CloudValues>& result) {
        return result.ok() ? CloudProtocol::Success(CloudProtocol::ValuesReplyBody(result.value()))
                           : CloudProtocol::Failure(result.error());
    };
    auto session = [](const CloudResult<CloudSession>& result) {
        return result.ok() ? CloudProtocol::Success(CloudProtocol::SessionBody(result.value()))
                           : CloudProtocol::Failure(result.error());
    };

    switch (request.call) {
        case CloudCall::Initialize:
            return CloudProtocol::Success(CloudProtocol::HelloBody());
        case CloudCall::SignUp:
        case CloudCall::SignIn: {
            auto credentials = CloudProtocol::ReadCredentials(request.body);
            if (!credentials)
                return CloudProtocol::Failure(credentials.error());
            const auto& [user, password] = credentials.value();
            if (request.call == CloudCall::SignUp)
                return session(core_->SignUp(user, password));
            // The core's sign-in throttle is given the source along with the name, so requests
            // that carry no source share the one called "local".
            return session(
                core_->SignIn(user, password, request.source.empty() ? "local" : request.source));
        }
        case CloudCall::ResumeSession:
            return session(core_->ResumeSession(request.token));
        case CloudCall::SignOut:
            return status(core_->SignOut(request.token));
        case CloudCall::Load: {
            auto keys = CloudProtocol::ReadKeys(request.body, limits.maxKeysPerRequest);
            if (!keys)
                return CloudProtocol::Failure(keys.error());
            return values(core_->Load(request.token, keys.value()));
        }
        case CloudCall::LoadAll:
            return values(core_->LoadAll(request.token));
        case CloudCall::Save: {
            auto written = CloudProtocol::ReadValues(request.body);
            if (!written)
                return CloudProtocol::Failure(written.error());
            // The condition is read from the same body as the values; a save without one gets an
            // empty set, which the core takes as nothing to compare.
            auto expected = CloudProtocol::ReadExpected(request.body);
            if (!expected)
                return CloudProtocol::Failure(expected.error());
            return status(core_->Save(request.token, written.value(), expected.value()));
        }
        case CloudCall::Delete: {
            auto key = CloudProtocol::ReadKey(request.body);
            if (!key)
                return CloudProtocol::Failure(key.error());
            return status(core_->Delete(request.token, key.value()));
        }
        case CloudCall::FetchConfig:
            // The token is not passed on, so settings are served without a session.
            return values(core_->FetchConfig());
        case CloudCall::SendEvents: {
            auto events = CloudProtocol::ReadEvents(request.body, limits.maxEventsPerRequest);
            if (!events)
                return CloudProtocol::Failure(events.error());
            auto accepted = core_->RecordEvents(request.token, events.value(),
                                                request.source.empty() ? "local" : request.source);
            if (!accepted)
                return CloudProtocol::Failure(accepted.error());
            return CloudProtocol::Success(CloudProtocol::AcceptedBody(accepted.value()));
        }
        case CloudCall::VerifySession: {
            // Here the token is the subject of the question and is read from the body;
            // request.token is not looked at.
            auto token = CloudProtocol::ReadToken(request.body);
            if (!token)
                return CloudProtocol::Failure(token.error());
            auto player = core_->VerifySession(token.value());
            if (!player)
                return CloudProtocol::Failure(
                    CloudError(CloudErrorCode::SessionExpired, "Session expired or revoked"));
            return CloudProtocol::Success(CloudProtocol::PlayerIdBody(*player));
        }
    }
    // Reached when the call's number matches no case above, as can happen when an integer is cast
    // to the enum.
    return CloudProtocol::Failure(CloudError(CloudErrorCode::BadRequest, "Unknown request"));
}

}  // namespace sk
