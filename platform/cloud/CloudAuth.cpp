/*
 * Keeps the signed-in account's state and runs sign-up, sign-in, resume and sign-out against the
 * service. The three ways in share StartSession, whose reply handler fills the token and names,
 * stores the token in the device's cache and raises SignedIn. SignOut clears that state at once
 * and bumps generation_, by which a late reply to an earlier sign-in is recognised. NoteReply
 * watches replies to calls made with the live token and reports a refused session once.
 */
#include "platform/cloud/CloudAuth.h"

#include "platform/cloud/CloudProtocol.h"
#include "platform/cloud/CloudServices.h"

namespace sk {

namespace {

// An already resolved future, so callers handle an early refusal the same way as a failed request.
Future<CloudStatus> Failed(CloudError error) {
    return Future<CloudStatus>::FromValue(CloudStatus(std::move(error)));
}

}  // namespace

CloudAuth::CloudAuth(CloudServices& services)
    : services_(services), cache_(services.world().dataFolder() / SessionCache::kFileName) {}

Future<CloudStatus> CloudAuth::SignUp(std::string userName, std::string password) {
    if (auto refusal = services_.Refusal(false))
        return Failed(*refusal);
    return StartSession(CloudCall::SignUp, CloudProtocol::CredentialsBody(userName, password), {});
}

Future<CloudStatus> CloudAuth::SignIn(std::string userName, std::string password) {
    if (auto refusal = services_.Refusal(false))
        return Failed(*refusal);
    return StartSession(CloudCall::SignIn, CloudProtocol::CredentialsBody(userName, password), {});
}

Future<CloudStatus> CloudAuth::SignInWithCachedSession() {
    if (auto refusal = services_.Refusal(false))
        return Failed(*refusal);
    // The request body is empty: the cached token alone tells the service which session to resume.
    auto token = cache_.Load();
    if (!token)
        return Failed(CloudError(CloudErrorCode::NotSignedIn, "No cached session on this device"));
    return StartSession(CloudCall::ResumeSession, CloudProtocol::EmptyBody(), *token);
}

bool CloudAuth::SessionTokenExists() const {
    return cache_.Exists();
}

Future<CloudStatus> CloudAuth::StartSession(CloudCall call, std::string body, std::string token) {
    Promise<CloudStatus> promise;
    // Copied into the callback to compare on arrival. A sign-in sent at generation 0 and followed
    // by SignOut finds generation_ at 1 and must not sign the player in.
    const int generation = generation_;
    services_.Send(
        call, std::move(body), std::move(token),
        [this, promise, generation, call](CloudReply reply) {
            if (!reply.ok()) {
                CloudError error = CloudProtocol::ReplyError(reply);
                // A token the service no longer knows is of no use to keep.
                if (call == CloudCall::ResumeSession && error.Is(CloudErrorCode::SessionExpired))
                    cache_.Clear();
                promise.Resolve(CloudStatus(std::move(error)));
                return;
            }
            // A successful reply can still carry a body that does not read as a session; the
            // account state is then left as it was.
            auto session = CloudProtocol::ReadSession(reply.body);
            if (!session) {
                promise.Resolve(CloudStatus(session.error()));
                return;
            }
            if (generation != generation_) {
                // Signed out meanwhile: drop the new session on the service too.
                services_.Send(CloudCall::SignOut, CloudProtocol::EmptyBody(),
                               session.value().token, [](CloudReply) {});
                promise.Resolve(CloudStatus(
                    CloudError(CloudErrorCode::NotSignedIn, "Signed out while signing in")));
                return;
            }
            token_ = session.value().token;
            // A new session may raise SessionRevoked again.
            revokedRaised_ = false;
            playerId_ = session.value().playerId;
            userName_ = session.value().userName;
            // A failed store costs only the cached copy; the sign-in itself still succeeds.
            if (!cache_.Store(token_))
                services_.world().log().Warning(
                    "[Cloud] the session could not be kept on this device");
            // Raised after the fields are set, so handlers can already read the player and token,
            // and before the promise resolves.
            SignedIn.Invoke();
            promise.Resolve(CloudStatus{});
        });
    return promise.future();
}

void CloudAuth::NoteReply(const std::string& token, const CloudReply& reply) {
    const bool refused = reply.code == static_cast<int>(CloudErrorCode::SessionExpired) ||
                         reply.code == static_cast<int>(CloudErrorCode::AccountBanned);
    // A late reply for an earlier token differs from token_ and is ignored, so it cannot mark the
    // current session as revoked. Calls made without a token are ignored too.
    if (!refused || token.empty() || token != token_ || revokedRaised_)
        return;
    revokedRaised_ = true;
    SessionRevoked.Invoke(CloudProtocol::ReplyError(reply));
}

void CloudAuth::SignOut(bool forgetCachedSession) {
    // Read now, because IsSignedIn depends on playerId_, which is cleared before the event.
    const bool wasSignedIn = IsSignedIn();
    if (forgetCachedSession) {
        // Revoke both the cached token and the live one on the service (once each).
        auto cached = cache_.Load();
        // The token has to be loaded before this, or there would be nothing left to revoke.
        cache_.Clear();
        auto revoke = [this](const std::string& token) {
            services_.Send(CloudCall::SignOut, CloudProtocol::EmptyBody(), token,
                           [](CloudReply) {});
        };
        if (cached)
            revoke(*cached);
        // The two can differ, for instance when storing the live token failed and the cache still
        // held an older one. Equal tokens are sent once.
        if (!token_.empty() && (!cached || *cached != token_))
            revoke(token_);
    }
    token_.clear();
    playerId_.clear();
    userName_.clear();
    // Bumped even when nobody is signed in, which cancels a sign-in still waiting for its reply.
    ++generation_;
    if (wasSignedIn)
        SignedOut.Invoke();
}

}  // namespace sk
