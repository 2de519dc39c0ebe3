#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <set>
#include <string>

#include "platform/cloud/CloudServiceCore.h"
#include "platform/cloud/tests/CloudTestSupport.h"

namespace sk {
namespace {

using testing::kGoodPassword;

// Saves in a child process that reports each acknowledged save through a pipe; the child is
// killed mid-burst and every save it acknowledged must be found after reopening the store.
TEST(CloudDurabilityTest, AKillMidBurstLosesNoAcknowledgedSave) {
    testing::TempFolder folder;
    auto settings = testing::QuickCoreSettings(folder.path() / "cloud.db");
    std::string token;
    {
        auto core = testing::OpenCore(settings);
        ASSERT_TRUE(core);
        token = core->SignUp("durable", kGoodPassword).value().token;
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
        for (std::int32_t i = 0; i < 1500; ++i) {
            CloudValues values{{"latest", CloudValue(i)},
                               {"save" + std::to_string(i), CloudValue(i)}};
            if (!core->Save(token, values).ok())
                _exit(4);
            if (write(pipeFds[1], &i, sizeof i) != sizeof i)
                _exit(5);
        }
        pause();  // wait to be killed
        _exit(0);
    }
    close(pipeFds[1]);
    std::set<std::int32_t> acknowledged;
    std::int32_t value = 0;
    while (acknowledged.size() < 150 && read(pipeFds[0], &value, sizeof value) == sizeof value)
        acknowledged.insert(value);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    // Acknowledgements written before the kill are still in the pipe.
    while (read(pipeFds[0], &value, sizeof value) == sizeof value)
        acknowledged.insert(value);
    close(pipeFds[0]);
    ASSERT_GE(acknowledged.size(), 150u);

    auto core = testing::OpenCore(settings);
    ASSERT_TRUE(core);
    auto record = core->LoadAll(token);
    ASSERT_TRUE(record.ok());
    for (std::int32_t i : acknowledged) {
        auto it = record.value().find("save" + std::to_string(i));
        ASSERT_NE(it, record.value().end()) << "acknowledged save " << i << " lost";
        EXPECT_EQ(it->second, CloudValue(i));
    }
    EXPECT_GE(record.value().at("latest").AsInt(), *acknowledged.rbegin());
    // The store is still writable after the recovery.
    EXPECT_TRUE(core->Save(token, {{"after", CloudValue(true)}}).ok());
}

}  // namespace
}  // namespace sk
