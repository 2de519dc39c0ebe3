/*
 * Builds the JSON body for each operation on the player's record and sends it with the current
 * access token. Loads go through a helper that reads values out of the reply, saves and deletes
 * through one that keeps just success or the error. Both first ask the services for a refusal, so
 * a call before start-up or while signed out sends nothing.
 */
#include "platform/cloud/CloudStore.h"

#include "platform/cloud/CloudProtocol.h"
#include "platform/cloud/CloudServices.h"

namespace sk {

namespace {

Future<CloudResult<CloudValues>> SendForValues(CloudServices& services, CloudCall call,
                                               std::string body) {
    Promise<CloudResult<CloudValues>> promise;
    if (auto refusal = services.Refusal(true)) {
        promise.Resolve(CloudResult<CloudValues>(*refusal));
        return promise.future();
    }
    // The callback keeps its own copy of the promise, because the local one ends with this
    // function. If the services are gone before the reply, the callback does not run and the
    // future stays unresolved.
    services.Send(
        call, std::move(body), services.Auth().AccessToken(), [promise](CloudReply reply) {
            promise.Resolve(reply.ok()
                                ? CloudProtocol::ReadValues(reply.body)
                                : CloudResult<CloudValues>(CloudProtocol::ReplyError(reply)));
        });
    return promise.future();
}

Future<CloudStatus> SendForStatus(CloudServices& services, CloudCall call, std::string body) {
    Promise<CloudStatus> promise;
    if (auto refusal = services.Refusal(true)) {
        promise.Resolve(CloudStatus(*refusal));
        return promise.future();
    }
    services.Send(call, std::move(body), services.Auth().AccessToken(),
                  [promise](CloudReply reply) {
                      promise.Resolve(reply.ok() ? CloudStatus{}
                                                 : CloudStatus(CloudProtocol::ReplyError(reply)));
                  });
    return promise.future();
}

}  // namespace

CloudStore::CloudStore(CloudServices& services) : services_(services) {}

Future<CloudResult<CloudValues>> CloudStore::Load(std::vector<std::string> keys) {
    return SendForValues(services_, CloudCall::Load, CloudProtocol::KeysBody(keys));
}

Future<CloudResult<CloudValues>> CloudStore::LoadAll() {
    return SendForValues(services_, CloudCall::LoadAll, CloudProtocol::EmptyBody());
}

Future<CloudStatus> CloudStore::Save(CloudValues values) {
    return SendForStatus(services_, CloudCall::Save, CloudProtocol::ValuesBody(values));
}

Future<CloudStatus> CloudStore::SaveIfUnchanged(CloudValues values, CloudValues expected) {
    // This is the ordinary Save call with the expected values added to the body. With values
    // coins=7 and expected coins=5, the 7 is written only while the cloud still holds 5.
    return SendForStatus(services_, CloudCall::Save,
                         CloudProtocol::ConditionalValuesBody(values, expected));
}

Future<CloudStatus> CloudStore::Delete(std::string key) {
    return SendForStatus(services_, CloudCall::Delete, CloudProtocol::KeyBody(key));
}

}  // namespace sk
