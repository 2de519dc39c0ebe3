#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/cloud/CloudRequestHandler.h"
#include "platform/cloud/tests/CloudTestSupport.h"

namespace sk {
namespace {

// Replays the fuzzer's checked-in inputs (crashes found by it are added there): every one gets a
// reply with a code, as a signed-in player and as nobody, and every JSON value survives its text.
TEST(FuzzCorpusTest, EveryCorpusInputGetsACodedReply) {
    testing::TempFolder folder;
    auto core = testing::OpenCore(testing::QuickCoreSettings(folder.path() / "cloud.db"));
    ASSERT_TRUE(core);
    auto token = core->SignUp("replayer", testing::kGoodPassword).value().token;
    CloudRequestHandler handler(core);
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SK_CLOUD_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.empty())
            continue;
        ++inputs;
        SCOPED_TRACE(entry.path().filename().string());
        std::string body = bytes.substr(1);
        if (auto value = CloudValue::FromJson(body)) {
            auto again = CloudValue::FromJson(value->ToJson());
            ASSERT_TRUE(again.has_value());
            EXPECT_EQ(*again, *value);
        }
        for (int call = 0; call < kCloudCallCount; ++call) {
            auto kind = static_cast<CloudCall>(call);
            if (kind == CloudCall::SignUp || kind == CloudCall::SignIn)
                continue;  // slow hashing
            for (const std::string& session : {token, std::string()}) {
                CloudReply reply = handler.Handle(CloudRequest{kind, session, body});
                EXPECT_TRUE(reply.ok() ? !reply.body.empty() : reply.code != 0);
            }
        }
    }
    EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace sk
