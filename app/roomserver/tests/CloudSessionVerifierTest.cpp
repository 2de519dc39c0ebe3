#include "app/roomserver/CloudSessionVerifier.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/cloud/CloudProtocol.h"
#include "platform/cloud/EmbeddedCloudBackend.h"

namespace sk {
namespace {

// A backend that never answers, as a cloud server that hangs.
class SilentBackend : public CloudBackend {
public:
    void Send(CloudRequest, Completion done) override { held.push_back(std::move(done)); }
    std::vector<Completion> held;
};

TEST(CloudSessionVerifier, KnowsTheUserOfALiveSessionOnly) {
    auto path = std::filesystem::path(::testing::TempDir()) / "roomserver_verifier_test.db";
    std::filesystem::remove(path);
    CloudCoreSettings settings;
    settings.databasePath = path;
    settings.hashing = PasswordHashSettings::Minimum();
    auto opened = EmbeddedCloudBackend::Open(settings);
    ASSERT_TRUE(opened);
    std::shared_ptr<CloudBackend> backend = opened.value();

    CloudReply signUp;
    backend->Send(CloudRequest{CloudCall::SignUp, "",
                               CloudProtocol::CredentialsBody("alice", "Correct-Horse-7")},
                  [&](CloudReply r) { signUp = std::move(r); });
    backend->WaitUntilIdle();
    ASSERT_TRUE(signUp.ok()) << signUp.message;
    auto session = CloudProtocol::ReadSession(signUp.body);
    ASSERT_TRUE(session);

    CloudSessionVerifier verifier(backend);
    EXPECT_EQ(verifier.Verify(session.value().token), session.value().playerId);
    EXPECT_FALSE(verifier.Verify("not-a-session"));
    EXPECT_FALSE(verifier.Verify(""));
    std::filesystem::remove(path);
}

TEST(CloudSessionVerifier, AnAnswerThatNeverComesRefuses) {
    auto backend = std::make_shared<SilentBackend>();
    CloudSessionVerifier verifier(backend, std::chrono::milliseconds(1));
    EXPECT_FALSE(verifier.Verify("token"));
    ASSERT_EQ(backend->held.size(), 1u);
    backend->held[0](CloudReply{});  // a late answer finds nobody waiting and does no harm
}

}  // namespace
}  // namespace sk
