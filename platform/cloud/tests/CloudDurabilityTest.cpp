#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/cloud/CloudServiceCore.h"
#include "platform/cloud/tests/CloudTestSupport.h"

namespace sk {
namespace {

using testing::kGoodPassword;

// Saves from `writers` threads of a child process (each its own account), which reports each
// acknowledged save through a pipe; the child is killed mid-burst and every save it acknowledged
// must be found after reopening the store.
void KillMidBurstLosesNoAcknowledgedSave(int writers) {
    testing::TempFolder folder;
    auto settings = testing::QuickCoreSettings(folder.path() / "cloud.db");
    std::vector<std::string> tokens;
    {
        auto core = testing::OpenCore(settings);
        ASSERT_TRUE(core);
        for (int w = 0; w < writers; ++w)
            tokens.push_back(
                core->SignUp("durable" + std::to_string(w), kGoodPassword).value().token);
    }
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        auto core = testing::OpenCore(settings);
        if (!core)
            _exit(3);
        std::vector<std::thread> threads;
        for (int w = 0; w < writers; ++w)
            threads.emplace_back([&, w] {
                for (std::int32_t i = 0; i < 1500; ++i) {
                    CloudValues values{{"latest", CloudValue(i)},
                                       {"save" + std::to_string(i), CloudValue(i)}};
                    if (!core->Save(tokens[w], values).ok())
                        _exit(4);
                    const std::int32_t acknowledged[2] = {w, i};  // one atomic pipe write
                    if (write(pipeFds[1], acknowledged, sizeof acknowledged) != sizeof acknowledged)
                        _exit(5);
                }
            });
        pause();  // wait to be killed
        _exit(0);
    }
    close(pipeFds[1]);
    std::set<std::pair<std::int32_t, std::int32_t>> acknowledged;
    std::int32_t value[2] = {0, 0};
    while (acknowledged.size() < 150u * writers &&
           read(pipeFds[0], value, sizeof value) == sizeof value)
        acknowledged.insert({value[0], value[1]});
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    // Acknowledgements written before the kill are still in the pipe.
    while (read(pipeFds[0], value, sizeof value) == sizeof value)
        acknowledged.insert({value[0], value[1]});
    close(pipeFds[0]);
    ASSERT_GE(acknowledged.size(), 150u * writers);

    auto core = testing::OpenCore(settings);
    ASSERT_TRUE(core);
    for (int w = 0; w < writers; ++w) {
        SCOPED_TRACE("writer " + std::to_string(w));
        auto record = core->LoadAll(tokens[w]);
        ASSERT_TRUE(record.ok());
        std::int32_t latest = -1;
        for (const auto& [writer, i] : acknowledged) {
            if (writer != w)
                continue;
            auto it = record.value().find("save" + std::to_string(i));
            ASSERT_NE(it, record.value().end()) << "acknowledged save " << i << " lost";
            EXPECT_EQ(it->second, CloudValue(i));
            latest = i;
        }
        if (latest >= 0) {
            EXPECT_GE(record.value().at("latest").AsInt(), latest);
        }
    }
    // The store is still writable after the recovery.
    EXPECT_TRUE(core->Save(tokens[0], {{"after", CloudValue(true)}}).ok());
}

TEST(CloudDurabilityTest, AKillMidBurstLosesNoAcknowledgedSave) {
    KillMidBurstLosesNoAcknowledgedSave(1);
}

// Saves committed in groups: every one answered was in a group already on disk.
TEST(CloudDurabilityTest, AKillMidBurstOfEightWritersLosesNoAcknowledgedSave) {
    KillMidBurstLosesNoAcknowledgedSave(8);
}

}  // namespace
}  // namespace sk
