/*
 * Serves the cloud calls over HTTP. Start builds the server, has Route register the handlers,
 * binds the port and then runs the accept loop on thread_; Stop ends that loop and joins the
 * thread. A POST with a known call name is turned into a CloudRequest for handler_, whose reply
 * becomes either a 200 with its body or an HTTP status with a JSON error. The handlers run on the
 * pool's worker threads, so several can be inside handler_ at once.
 */
#include "platform/cloud/CloudHttpServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include "platform/cloud/CloudProtocol.h"
#include "platform/cloud/detail/GuardedHttpServer.h"

namespace sk {

namespace {

constexpr const char* kJson = "application/json";

// The scheme is matched with exact case: "Bearer abc" gives "abc", while a missing header, another
// scheme or a bare "Bearer " gives an empty string.
std::string BearerToken(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0)
        return {};
    return header.substr(prefix.size());
}

}  // namespace

CloudHttpServer::CloudHttpServer(std::shared_ptr<CloudServiceCore> core, Log* log)
    : handler_(std::move(core)), log_(log) {}

// Destroying a std::thread that is still joinable would terminate the program.
CloudHttpServer::~CloudHttpServer() {
    Stop();
}

void CloudHttpServer::Route() {
    const CloudLimits& limits = handler_.core()->limits();
    server_->set_payload_max_length(limits.maxBodyBytes);
    server_->Get("/v1/health", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(CloudProtocol::HelloBody(), kJson);
    });
    // The pattern takes letters only, so a path such as /v1/a/b never gets here and is answered by
    // the error handler below.
    server_->Post(R"(/v1/([A-Za-z]+))", [this](const httplib::Request& request,
                                               httplib::Response& response) {
        auto call = CloudCallFromName(request.matches[1].str());
        CloudReply reply;
        if (!call) {
            reply =
                CloudProtocol::Failure(CloudError(CloudErrorCode::BadRequest, "Unknown request"));
        } else {
            reply = handler_.Handle(
                CloudRequest{*call, BearerToken(request), request.body, request.remote_addr});
        }
        if (reply.ok()) {
            response.status = 200;
            response.set_content(reply.body, kJson);
            return;
        }
        CloudError error = CloudProtocol::ReplyError(reply);
        response.status = CloudProtocol::HttpStatus(error.code);
        response.set_content(CloudProtocol::ErrorBody(error), kJson);
        // Other failures go back to the client but are not logged here.
        if (log_ && error.Is(CloudErrorCode::Internal))
            log_->Error("cloud request " + request.matches[1].str() + " failed: " + error.message);
    });
    // httplib calls this for error statuses, including those set by the POST handler, whose JSON
    // body must survive. Bodiless ones get a body here: a 413 carries code 10007, a 404 carries
    // 10008.
    server_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty())
            return;
        int code = response.status == 413 ? static_cast<int>(CloudErrorCode::RequestTooLarge)
                                          : static_cast<int>(CloudErrorCode::BadRequest);
        response.set_content(
            CloudProtocol::ErrorBody(CloudError(code, "HTTP " + std::to_string(response.status))),
            kJson);
    });
}

CloudStatus CloudHttpServer::Start(const CloudHttpServerSettings& settings) {
    // Assigning a new thread over one that is still joinable would terminate the program.
    if (thread_.joinable())
        return CloudError(CloudErrorCode::Internal, "already listening");
    detail::ConnectionLimits limits;
    limits.requestTimeout = std::chrono::seconds(std::max(settings.requestTimeoutSeconds, 1));
    limits.maxPerAddress = std::max(settings.maxConnectionsPerAddress, 1);
    server_ = std::make_unique<detail::GuardedHttpServer>(limits);
    Route();
    int threads = settings.threads > 0 ? settings.threads : 1;
    // httplib takes ownership of the returned pool.
    server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server_->SetIdleTimeouts(2, settings.readTimeoutSeconds, settings.readTimeoutSeconds);
    server_->set_keep_alive_max_count(100);
    server_->set_tcp_nodelay(true);
    // Address reuse for quick restarts, but no port sharing: a second server on a port in use
    // must fail to bind rather than split the traffic.
    server_->set_socket_options([](int socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    if (settings.port == 0) {
        port_ = server_->bind_to_any_port(settings.bindAddress);
        // bind_to_any_port returns a negative number on failure; folding that to 0 lets the one
        // check below serve both branches.
        if (port_ <= 0)
            port_ = 0;
    } else if (server_->bind_to_port(settings.bindAddress, settings.port)) {
        port_ = settings.port;
    }
    if (port_ == 0)
        return CloudError(CloudErrorCode::Internal, "cannot listen on " + settings.bindAddress +
                                                        ":" + std::to_string(settings.port));
    // Cleared before the thread exists, since the thread may set it at once when listening fails;
    // a later reset would lose that and leave the wait below spinning.
    listenEnded_ = false;
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        listenEnded_ = true;
    });
    // A stop() before the loop runs would be ignored and leave it running for good: return only
    // once it runs (or has already given up).
    while (!server_->is_running() && !listenEnded_)
        std::this_thread::yield();
    if (log_)
        log_->Info("cloud server listening on " + settings.bindAddress + ":" +
                   std::to_string(port_));
    return {};
}

void CloudHttpServer::Stop() {
    if (!thread_.joinable() || !server_)
        return;
    // Makes listen_after_bind return; the join then also waits for requests still being served.
    server_->stop();
    thread_.join();
}

bool CloudHttpServer::running() const {
    return thread_.joinable() && server_ && server_->is_running();
}

int CloudHttpServer::openConnections() const {
    return server_ ? server_->OpenConnections() : 0;
}

}  // namespace sk
