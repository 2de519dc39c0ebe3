#include "app/roomserver/CloudUserVerifier.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/cloud/CloudServiceCore.h"
#include "platform/cloud/CloudSessionVerifier.h"

namespace sk {
namespace {

TEST(CloudUserVerifier, KnowsTheUserOfALiveSessionOnly) {
    auto path = std::filesystem::path(::testing::TempDir()) / "roomserver_verifier_test.db";
    std::filesystem::remove(path);
    CloudCoreSettings settings;
    settings.databasePath = path;
    settings.hashing = PasswordHashSettings::Minimum();
    auto core = CloudServiceCore::Open(settings);
    ASSERT_TRUE(core);
    auto session = core.value()->SignUp("alice", "Correct-Horse-7");
    ASSERT_TRUE(session);

    CloudUserVerifier verifier(CloudSessionVerifier::InProcess(core.value()));
    EXPECT_EQ(verifier.Verify(session.value().token), session.value().playerId);
    EXPECT_FALSE(verifier.Verify("not-a-session"));
    EXPECT_FALSE(verifier.Verify(""));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace sk
