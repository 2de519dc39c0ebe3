#pragma once

#include <string>
#include <string_view>

#include "platform/cloud/CloudError.h"
#include "platform/cloud/CloudValue.h"
#include "platform/engine/Event.h"
#include "platform/engine/Future.h"

namespace sk {

class CloudServices;

// Settings the operator publishes (maintenance switch, latest version...). Fetch() brings them
// to the device; FetchCompleted is raised when a fetch ends, before its future resolves. A failed
// fetch keeps the values of the last good one. Reads are tolerant, with a default for a missing
// key. Main thread only.
class CloudRemoteConfig {
public:
    explicit CloudRemoteConfig(CloudServices& services);

    Future<CloudStatus> Fetch();
    Event<const CloudStatus&> FetchCompleted;

    bool HasKey(std::string_view key) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;
    const CloudValues& values() const { return values_; }
    // Whether a fetch has ever succeeded in this run.
    bool fetched() const { return fetched_; }

private:
    const CloudValue* Find(std::string_view key) const;

    CloudServices& services_;
    CloudValues values_;
    bool fetched_ = false;
};

}  // namespace sk
