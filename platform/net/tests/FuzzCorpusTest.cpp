#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/net/MessageCodec.h"

namespace sk {
namespace {

// Every input the fuzzer ever kept is replayed through the decoder in the
// normal build: seeds must decode and re-encode to the same bytes, the rest
// must be refused or accepted without harm.
TEST(FuzzCorpus, ReplaysThroughTheDecoder) {
    std::filesystem::path dir = SK_NET_FUZZ_CORPUS;
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        auto result = MessageCodec::Decode(bytes);
        std::string name = entry.path().filename().string();
        if (name.rfind("seed-", 0) == 0) {
            ++seeds;
            ASSERT_TRUE(std::holds_alternative<Message>(result))
                << name << ": " << std::get<DecodeError>(result).reason;
            EXPECT_EQ(MessageCodec::Encode(std::get<Message>(result)), bytes) << name;
        } else if (name.rfind("hostile-", 0) == 0) {
            auto* m = std::get_if<Message>(&result);
            // The one hostile input that decodes is a service-side kind the service refuses.
            EXPECT_TRUE(!m || !IsRequestKind(KindOf(*m))) << name;
        }
    }
    EXPECT_GT(seeds, 0);
}

}  // namespace
}  // namespace sk
