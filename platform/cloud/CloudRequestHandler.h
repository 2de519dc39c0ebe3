#pragma once

#include <memory>

#include "platform/cloud/CloudServiceCore.h"
#include "platform/cloud/CloudTypes.h"

namespace sk {

// Turns a request's bytes into a call of the service core and its result into the reply's bytes.
// The HTTP server and the embedded backend both go through it, so both accept exactly the same
// requests. Thread-safe as the core is.
class CloudRequestHandler {
public:
    explicit CloudRequestHandler(std::shared_ptr<CloudServiceCore> core);

    CloudReply Handle(const CloudRequest& request) const;
    const std::shared_ptr<CloudServiceCore>& core() const { return core_; }

private:
    std::shared_ptr<CloudServiceCore> core_;
};

}  // namespace sk
