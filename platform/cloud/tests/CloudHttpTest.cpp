/*
 * Runs a real HTTP server over a fresh store on the loopback interface and checks it from outside,
 * with a plain HTTP client, the client backend, the session verifiers and a raw socket. The
 * fixture opens the core and hands the same shared pointer to the server, so a test can sign up or
 * ban a player directly in the core and then watch the effect over the wire. Refusals are compared
 * by HTTP status and by the code number in the reply body. Clients that keep a connection open are
 * destroyed before a test stops the server.
 */
#include "platform/cloud/CloudHttpServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <string>

#include "platform/cloud/CloudProtocol.h"
#include "platform/cloud/CloudSessionVerifier.h"
#include "platform/cloud/HttpCloudBackend.h"
#include "platform/cloud/tests/CloudTestSupport.h"

namespace sk {
namespace {

using testing::kGoodPassword;

class CloudHttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings_ = testing::QuickCoreSettings(folder_.path() / "cloud.db");
        // The server is built from the core alone, so the cap must be in the settings before the
        // core opens. It is low enough that the 70 KiB and 80 KiB bodies used below go over it.
        settings_.limits.maxBodyBytes = 64 * 1024;
        core_ = testing::OpenCore(settings_);
        ASSERT_TRUE(core_);
        server_ = std::make_unique<CloudHttpServer>(core_);
        ASSERT_TRUE(server_->Start().ok());
        ASSERT_GT(server_->port(), 0);
    }

    // Uses a new client for each call, so no connection outlives the call to hold up a later stop.
    // An empty token sends no Authorization header at all, which the server answers differently
    // from a token it does not know. The result is empty when the transport fails, so callers
    // assert on it before reading it.
    httplib::Result Post(const std::string& path, const std::string& body,
                         const std::string& token = {}) {
        httplib::Client client("127.0.0.1", server_->port());
        httplib::Headers headers;
        if (!token.empty())
            headers.emplace("Authorization", "Bearer " + token);
        return client.Post(path, headers, body, "application/json");
    }

    // What the client backend makes of a request (blocking, for the test only).
    static CloudReply Exchange(CloudBackend& backend, CloudRequest request) {
        // The callback captures this local promise by reference; blocking on the future keeps it
        // alive until the reply is in. A backend that never answered would hang the test here.
        std::promise<CloudReply> reply;
        backend.Send(std::move(request), [&](CloudReply r) { reply.set_value(std::move(r)); });
        return reply.get_future().get();
    }

    // Gives -1 for a body that is not JSON or holds no code. Otherwise it skips the 7 characters
    // of `"code":` and lets stoi read up to the first non-digit, so `"code":401}` gives 401. The
    // result must hold a response, since it is dereferenced unchecked.
    static int CodeOf(const httplib::Result& result) {
        auto json = CloudValue::FromJson(result->body);
        if (!json || json->kind() != CloudValue::Kind::Json)
            return -1;
        auto text = json->Text();
        auto at = text.find("\"code\":");
        return at == std::string::npos ? -1 : std::stoi(text.substr(at + 7));
    }

    // Destroyed in reverse order: the server goes first, then the fixture's hold on the core, and
    // the folder last.
    testing::TempFolder folder_;
    CloudCoreSettings settings_;
    std::shared_ptr<CloudServiceCore> core_;
    std::unique_ptr<CloudHttpServer> server_;
};

TEST_F(CloudHttpTest, RejectsMalformedUnknownAndUnauthenticatedRequestsWithCodes) {
    auto session = core_->SignUp("wire", kGoodPassword).value();
    struct Case {
        const char* path;
        std::string body;
        std::string token;
        int status;
        CloudErrorCode code;
    };
    // The status alone does not separate the 401 rows: a missing token is NotSignedIn, an unknown
    // one SessionExpired. The large row carries 70 * 1024 = 71680 characters against a cap of
    // 65536 bytes.
    const Case cases[] = {
        {"/v1/Nothing", "{}", session.token, 400, CloudErrorCode::BadRequest},
        {"/v1/Save", "{not json", session.token, 400, CloudErrorCode::BadRequest},
        {"/v1/Save", R"({"values":[1,2]})", session.token, 400, CloudErrorCode::BadRequest},
        {"/v1/Load", R"({"keys":[1]})", session.token, 400, CloudErrorCode::BadRequest},
        {"/v1/SignIn", R"({"userName":5,"password":"x"})", "", 400, CloudErrorCode::BadRequest},
        {"/v1/Load", R"({"keys":["coins"]})", "", 401, CloudErrorCode::NotSignedIn},
        {"/v1/Load", R"({"keys":["coins"]})", "forged", 401, CloudErrorCode::SessionExpired},
        {"/v1/Save", R"({"values":{"badge":"developer"}})", session.token, 403,
         CloudErrorCode::ReadOnlyKey},
        {"/v1/Save", R"({"values":{"big":")" + std::string(70 * 1024, 'x') + "\"}}", session.token,
         413, CloudErrorCode::RequestTooLarge},
        {"/v1/VerifySession", R"({"token":"forged"})", "", 401, CloudErrorCode::SessionExpired},
    };
    for (const auto& c : cases) {
        // The body is cut to 40 characters, or a failure in the oversized row would print all 70
        // KiB.
        SCOPED_TRACE(std::string(c.path) + " " + c.body.substr(0, 40));
        auto result = Post(c.path, c.body, c.token);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(CodeOf(result), static_cast<int>(c.code)) << result->body;
    }
    // Several rows were saves with a valid session, so an empty record shows that none of them was
    // partly applied.
    EXPECT_TRUE(core_->LoadAll(session.token).value().empty());
}

TEST_F(CloudHttpTest, VerifiesSessionsForTheRoomServiceAndAnswersHealthChecks) {
    auto session = core_->SignUp("verified", kGoodPassword).value();
    // The token to check travels in the body, and no Authorization header is sent: the asking
    // service needs no session of its own.
    auto verified = Post("/v1/VerifySession", CloudProtocol::TokenBody(session.token));
    ASSERT_TRUE(verified);
    EXPECT_EQ(verified->status, 200);
    EXPECT_EQ(CloudProtocol::ReadPlayerId(verified->body).value(), session.playerId);

    httplib::Client client("127.0.0.1", server_->port());
    auto health = client.Get("/v1/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    EXPECT_NE(health->body.find("skirmish-cloud"), std::string::npos);
}

TEST_F(CloudHttpTest, SessionVerifierNamesThePlayerInProcessAndOverHttp) {
    auto session = core_->SignUp("roomgoer", kGoodPassword).value();
    auto local = CloudSessionVerifier::InProcess(core_);
    auto remote = CloudSessionVerifier::OverHttp(HttpCloudSettings{"127.0.0.1", server_->port()});
    // Both verifiers must agree. An empty or malformed token gives no player, just like an unknown
    // one.
    for (CloudSessionVerifier* verifier : {local.get(), remote.get()}) {
        EXPECT_EQ(verifier->Verify(session.token), session.playerId);
        EXPECT_FALSE(verifier->Verify("forged").has_value());
        EXPECT_FALSE(verifier->Verify("").has_value());
        EXPECT_FALSE(verifier->Verify("has space").has_value());
    }
    ASSERT_TRUE(core_->SignOut(session.token).ok());
    EXPECT_FALSE(remote->Verify(session.token).has_value());
    // A banned account's token opens no room, also one issued before the ban.
    auto banned = core_->SignIn("roomgoer", kGoodPassword).value();
    // The token is shown to work first, so that the refusals after the next step can only come
    // from the ban.
    ASSERT_EQ(remote->Verify(banned.token), banned.playerId);
    ASSERT_TRUE(core_->OperatorSave(banned.playerId, {{"isBanned", CloudValue(true)}}).ok());
    EXPECT_FALSE(local->Verify(banned.token).has_value());
    EXPECT_FALSE(remote->Verify(banned.token).has_value());
    remote.reset();
    server_->Stop();
    auto unreachable =
        CloudSessionVerifier::OverHttp(HttpCloudSettings{"127.0.0.1", server_->port(), 1, 1});
    EXPECT_FALSE(unreachable->Verify(session.token).has_value());
}

TEST_F(CloudHttpTest, ClientBackendCarriesCodesAndReportsAnUnreachableService) {
    auto backend =
        std::make_unique<HttpCloudBackend>(HttpCloudSettings{"127.0.0.1", server_->port()});
    auto wrong =
        Exchange(*backend, {CloudCall::SignIn, "", CloudProtocol::CredentialsBody("no", "x")});
    EXPECT_EQ(wrong.code, static_cast<int>(CloudErrorCode::InvalidCredentials));
    EXPECT_EQ(wrong.message, "Invalid username or password");
    // The token "t" belongs to no session, yet the expected code is RequestTooLarge and not
    // SessionExpired: the size of the body is judged before the session.
    auto big = Exchange(
        *backend, {CloudCall::Save, "t",
                   CloudProtocol::ValuesBody({{"v", CloudValue(std::string(80 * 1024, 'y'))}})});
    EXPECT_EQ(big.code, static_cast<int>(CloudErrorCode::RequestTooLarge));

    backend.reset();  // its kept-alive connection would hold the server's stop
    // Read before the stop, so that the second backend can aim at a port where this server no
    // longer listens.
    int port = server_->port();
    server_->Stop();
    EXPECT_FALSE(server_->running());
    HttpCloudBackend orphan(HttpCloudSettings{"127.0.0.1", port, 1, 1});
    auto down = Exchange(orphan, {CloudCall::Initialize, "", "{}"});
    EXPECT_EQ(down.code, static_cast<int>(CloudErrorCode::Unreachable));
    // The sign-in screen must not read a network failure as wrong credentials.
    EXPECT_EQ(down.message.find("Invalid"), std::string::npos);
    EXPECT_EQ(down.message.find("credential"), std::string::npos);
}

// What has come back on `socket` once it holds `wanted`, or within `seconds` otherwise.
std::string ReadUntil(int socket, const std::string& wanted, int seconds) {
    std::string got;
    char buffer[1024];
    pollfd fd{socket, POLLIN, 0};
    // The whole text so far is searched each time, so a `wanted` split across two reads is still
    // found. The timeout covers each wait for more data and starts again after every chunk.
    while (got.find(wanted) == std::string::npos && ::poll(&fd, 1, seconds * 1000) > 0) {
        // Zero means the peer closed and a negative value an error; either way the caller gets
        // what had arrived until then.
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

TEST_F(CloudHttpTest, AClientThatWaitsForContinueGetsItBeforeItSendsTheBody) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(server_->port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string head =
        "POST /v1/FetchConfig HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        "Content-Length: 2\r\nExpect: 100-continue\r\n\r\n";
    // Only the head goes out, announcing two body bytes that are held back. MSG_NOSIGNAL makes a
    // send to a closed peer fail here instead of raising SIGPIPE, which would end the whole test
    // process.
    ASSERT_EQ(::send(socket, head.data(), head.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(head.size()));
    // Well inside the server's request deadline: an answer held back would come only with it.
    EXPECT_NE(ReadUntil(socket, "100 Continue", 2).find("HTTP/1.1 100 Continue"),
              std::string::npos);
    ASSERT_EQ(::send(socket, "{}", 2, MSG_NOSIGNAL), 2);
    // Waiting for a closing brace means the JSON body has begun to arrive, so the status line
    // before it is already in the text.
    EXPECT_NE(ReadUntil(socket, "}", 2).find("HTTP/1.1 200 OK"), std::string::npos);
    ::close(socket);
}

TEST_F(CloudHttpTest, ListensOnLoopbackByDefault) {
    EXPECT_EQ(CloudHttpServerSettings{}.bindAddress, "127.0.0.1");
    CloudHttpServer second(core_);
    CloudHttpServerSettings taken;
    // The fixture's server still holds this port, so the second server must fail to start and name
    // the port in its message.
    taken.port = server_->port();
    auto status = second.Start(taken);
    ASSERT_FALSE(status.ok());  // the port is in use: a clear error, no crash
    EXPECT_NE(status.error().message.find(std::to_string(server_->port())), std::string::npos);
}

}  // namespace
}  // namespace sk
