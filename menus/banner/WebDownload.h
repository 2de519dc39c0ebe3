#pragma once

#include <cstddef>
#include <string>

#include "platform/engine/Future.h"

namespace sk {

// One GET of an http or https address, made on a thread of its own so the
// frame never waits; the result resumes awaiting routines on the main thread.
class WebDownload {
public:
    static constexpr int kTimeoutSeconds = 10;

    struct Result {
        bool ok = false;
        int status = 0;
        std::string body;
        std::string error;  // why it failed, fit for a log line
    };

    // Bodies longer than `maxBytes` fail.
    static Future<Result> Get(const std::string& url, std::size_t maxBytes);
};

}  // namespace sk
