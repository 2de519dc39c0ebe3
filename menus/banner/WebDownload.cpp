/*
 * Fetches one web address with a blocking client on a detached thread and hands the outcome back
 * through a promise. Get copies the address and limit into the thread, since the caller's
 * references may be gone by the time it runs. Fetch reports a bad address, a network error, an
 * oversized body or a status other than 200 as a Result with ok false, an error text and an empty
 * body.
 */
#include "menus/banner/WebDownload.h"

#include <httplib.h>

#include <thread>

namespace sk {

namespace {

WebDownload::Result Fetch(const std::string& url, std::size_t maxBytes) {
    WebDownload::Result result;
    const bool https = url.rfind("https://", 0) == 0;
    if (!https && url.rfind("http://", 0) != 0) {
        result.error = "only http and https addresses are fetched";
        return result;
    }
    const std::size_t hostStart = url.find("//") + 2;
    const std::size_t pathStart = url.find('/', hostStart);
    const std::string origin = url.substr(0, pathStart);
    const std::string path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    if (origin.size() <= hostStart) {
        result.error = "no host in the address";
        return result;
    }
    httplib::Client client(origin);
    client.set_connection_timeout(WebDownload::kTimeoutSeconds);
    client.set_read_timeout(WebDownload::kTimeoutSeconds);
    client.set_follow_location(true);
    bool tooLarge = false;
    auto response = client.Get(path, [&](const char* data, std::size_t length) {
        // Checked before appending, so the body never grows past maxBytes. Returning false cancels
        // the request, which then arrives below as a missing response; tooLarge tells that apart
        // from a network error.
        if (result.body.size() + length > maxBytes) {
            tooLarge = true;
            return false;
        }
        result.body.append(data, length);
        return true;
    });
    if (!response) {
        result.error = tooLarge ? "the answer is too long" : httplib::to_string(response.error());
        result.body.clear();
        return result;
    }
    result.status = response->status;
    if (response->status != 200) {
        result.error = "HTTP " + std::to_string(response->status);
        result.body.clear();
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace

Future<WebDownload::Result> WebDownload::Get(const std::string& url, std::size_t maxBytes) {
    Promise<Result> promise;
    Future<Result> future = promise.future();
    std::thread([promise, url, maxBytes] { promise.Resolve(Fetch(url, maxBytes)); }).detach();
    return future;
}

}  // namespace sk
