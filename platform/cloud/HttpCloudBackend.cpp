/*
 * Turns each cloud call into one HTTP POST and its answer into a success or failure reply. Send
 * only queues a task; the task runs Exchange on the worker and calls the completion there, so
 * callbacks must expect that thread. Exchange gathers the body itself under a size limit, then
 * sorts the outcome: no usable transfer, status 200, an error described in JSON, or a bare status.
 */
#include "platform/cloud/HttpCloudBackend.h"

#include <httplib.h>

#include "platform/cloud/CloudJson.h"
#include "platform/cloud/CloudProtocol.h"

namespace sk {

HttpCloudBackend::HttpCloudBackend(HttpCloudSettings settings)
    : settings_(std::move(settings)),
      client_(std::make_unique<httplib::Client>(settings_.host, settings_.port)),
      worker_(std::make_unique<CloudWorker>()) {
    client_->set_connection_timeout(settings_.connectTimeoutSeconds, 0);
    client_->set_read_timeout(settings_.readTimeoutSeconds, 0);
    client_->set_write_timeout(settings_.readTimeoutSeconds, 0);
    client_->set_keep_alive(true);
    client_->set_tcp_nodelay(true);
}

HttpCloudBackend::~HttpCloudBackend() {
    // Queued tasks use client_ and settings_ through this, so the worker has to go while both are
    // alive.
    worker_.reset();
}

void HttpCloudBackend::Send(CloudRequest request, Completion done) {
    worker_->Post(
        [this, request = std::move(request), done = std::move(done)] { done(Exchange(request)); });
}

void HttpCloudBackend::WaitUntilIdle() {
    worker_->WaitUntilIdle();
}

CloudReply HttpCloudBackend::Exchange(const CloudRequest& request) {
    httplib::Request http;
    http.method = "POST";
    http.path = std::string("/v1/") + CloudCallName(request.call);
    http.body = request.body;
    http.set_header("Content-Type", "application/json");
    if (!request.token.empty())
        http.set_header("Authorization", "Bearer " + request.token);
    std::string body;
    bool tooLarge = false;
    // With a receiver set, the body arrives here in pieces instead of in response.body. The limit
    // is checked before appending: a total of exactly maxReplyBytes passes, one byte more stops
    // the transfer.
    http.content_receiver = [&](const char* data, std::size_t length, std::uint64_t,
                                std::uint64_t) {
        if (body.size() + length > settings_.maxReplyBytes) {
            tooLarge = true;
            return false;
        }
        body.append(data, length);
        return true;
    };
    httplib::Response response;
    httplib::Error error = httplib::Error::Success;
    if (!client_->send(http, response, error)) {
        // Stopping the receiver also makes send fail, so the flag is what tells an oversized reply
        // from a network failure.
        if (tooLarge)
            return CloudProtocol::Failure(
                CloudError(CloudErrorCode::RequestTooLarge, "Cloud reply too large"));
        return CloudProtocol::Failure(
            CloudError(CloudErrorCode::Unreachable,
                       "Cloud service unreachable: " + httplib::to_string(error)));
    }
    if (response.status == 200)
        return CloudProtocol::Success(std::move(body));
    // A failure names its code and message; anything else is reported by its status.
    auto parsed = detail::ParseBoundedJson(body);
    // The code in the body wins over the HTTP status: {"code":7} sent with status 500 gives code 7
    // and an empty message.
    if (parsed && parsed->is_object() && parsed->contains("code") &&
        (*parsed)["code"].is_number_integer()) {
        std::string message;
        if (parsed->contains("message") && (*parsed)["message"].is_string())
            message = (*parsed)["message"].get<std::string>();
        return CloudProtocol::Failure(CloudError((*parsed)["code"].get<int>(), message));
    }
    // Reached when the body has no integer code, for example an HTML error page.
    int code = response.status == 413 ? static_cast<int>(CloudErrorCode::RequestTooLarge)
                                      : static_cast<int>(CloudErrorCode::Internal);
    return CloudProtocol::Failure(
        CloudError(code, "Cloud service answered HTTP " + std::to_string(response.status)));
}

}  // namespace sk
