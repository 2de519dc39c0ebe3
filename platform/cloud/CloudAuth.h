#pragma once

#include <string>

#include "platform/cloud/CloudError.h"
#include "platform/cloud/CloudTypes.h"
#include "platform/cloud/SessionCache.h"
#include "platform/engine/Event.h"
#include "platform/engine/Future.h"

namespace sk {

class CloudServices;

// Accounts of the cloud services: sign-up, sign-in (by name and password or by the device's
// cached session), the signed-in player and sign-out. Failures carry the service's code and
// message: 10000 (or a message with "Invalid") for wrong credentials, "already exists" for a
// taken name, "INVALID_PASSWORD" for a password the rules refuse. Main thread only.
class CloudAuth {
public:
    explicit CloudAuth(CloudServices& services);

    // Both sign the account in and cache its session token on the device.
    Future<CloudStatus> SignUp(std::string userName, std::string password);
    Future<CloudStatus> SignIn(std::string userName, std::string password);
    // Signs in with the cached token; a token the service no longer knows is forgotten.
    Future<CloudStatus> SignInWithCachedSession();
    bool SessionTokenExists() const;

    bool IsSignedIn() const { return !playerId_.empty(); }
    // Empty when nobody is signed in.
    const std::string& PlayerId() const { return playerId_; }
    const std::string& UserName() const { return userName_; }
    // The session token, for the room service's verification of who connects. Never log it.
    const std::string& AccessToken() const { return token_; }

    // Ends the session on this device at once. Forgetting also deletes the cached token and
    // revokes it on the service; otherwise a later SignInWithCachedSession can resume it.
    void SignOut(bool forgetCachedSession = false);

    Event<> SignedIn;
    Event<> SignedOut;
    // The service refused the live session (revoked, expired or banned) on some call; raised
    // once per session. The player is still signed in here: the game decides what follows.
    Event<const CloudError&> SessionRevoked;

    // Called by the services with every reply to a call made with `token`.
    void NoteReply(const std::string& token, const CloudReply& reply);

private:
    Future<CloudStatus> StartSession(CloudCall call, std::string body, std::string token);

    CloudServices& services_;
    SessionCache cache_;
    std::string token_;
    std::string playerId_;
    std::string userName_;
    int generation_ = 0;  // bumped by SignOut: replies to older sign-ins are dropped
    bool revokedRaised_ = false;
};

}  // namespace sk
