/*
 * Keeps the settings fetched from the cloud in memory and answers typed reads from that copy.
 * Fetch sends one request, and a good reply replaces the whole set at once, so a key no longer
 * published is gone after the next good fetch. Until the first one the set is empty and typed
 * reads give their fallback.
 */
#include "platform/cloud/CloudRemoteConfig.h"

#include "platform/cloud/CloudProtocol.h"
#include "platform/cloud/CloudServices.h"

namespace sk {

CloudRemoteConfig::CloudRemoteConfig(CloudServices& services) : services_(services) {}

Future<CloudStatus> CloudRemoteConfig::Fetch() {
    Promise<CloudStatus> promise;
    // A refused fetch sends nothing and resolves its future before returning.
    if (auto refusal = services_.Refusal(false)) {
        promise.Resolve(CloudStatus(*refusal));
        return promise.future();
    }
    // The callback uses this object when the reply arrives, so the object must still exist then.
    services_.Send(CloudCall::FetchConfig, CloudProtocol::EmptyBody(),
                   services_.Auth().AccessToken(), [this, promise](CloudReply reply) {
                       CloudStatus status;
                       if (!reply.ok()) {
                           status = CloudStatus(CloudProtocol::ReplyError(reply));
                       } else if (auto values = CloudProtocol::ReadValues(reply.body)) {
                           values_ = std::move(values.value());
                           fetched_ = true;
                       } else {
                           status = CloudStatus(values.error());
                       }
                       FetchCompleted.Invoke(status);
                       promise.Resolve(status);
                   });
    return promise.future();
}

const CloudValue* CloudRemoteConfig::Find(std::string_view key) const {
    auto it = values_.find(std::string(key));
    return it == values_.end() ? nullptr : &it->second;
}

bool CloudRemoteConfig::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

bool CloudRemoteConfig::GetBool(std::string_view key, bool fallback) const {
    const CloudValue* value = Find(key);
    return value ? value->AsBool(fallback) : fallback;
}

int CloudRemoteConfig::GetInt(std::string_view key, int fallback) const {
    const CloudValue* value = Find(key);
    return value ? value->AsInt(fallback) : fallback;
}

float CloudRemoteConfig::GetFloat(std::string_view key, float fallback) const {
    const CloudValue* value = Find(key);
    return value ? value->AsFloat(fallback) : fallback;
}

// The fallback stands in only for a missing key; a value that is present is given as its Text().
std::string CloudRemoteConfig::GetString(std::string_view key, std::string fallback) const {
    const CloudValue* value = Find(key);
    return value ? value->Text() : fallback;
}

}  // namespace sk
