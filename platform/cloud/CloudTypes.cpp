/*
 * Maps request kinds to names and back through one table indexed by the enum's value.
 */
#include "platform/cloud/CloudTypes.h"

namespace sk {

namespace {

// The order must match CloudCall: Load has the value 5 and finds its name at index 5.
constexpr const char* kCallNames[kCloudCallCount] = {
    "Initialize", "SignUp", "SignIn", "ResumeSession", "SignOut",    "Load",
    "LoadAll",    "Save",   "Delete", "FetchConfig",   "SendEvents", "VerifySession",
};

}  // namespace

const char* CloudCallName(CloudCall call) {
    auto index = static_cast<int>(call);
    return index >= 0 && index < kCloudCallCount ? kCallNames[index] : "Unknown";
}

std::optional<CloudCall> CloudCallFromName(std::string_view name) {
    for (int i = 0; i < kCloudCallCount; ++i)
        if (name == kCallNames[i])
            return static_cast<CloudCall>(i);
    return std::nullopt;
}

}  // namespace sk
