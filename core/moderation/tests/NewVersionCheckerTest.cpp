/*
 * Checks how NewVersionChecker turns published configuration into an update panel and a download
 * link. Publish sets or removes a key on the core, Make builds the widgets and wires them to a
 * checker, and StepSeconds lets start-up and the fetch finish. After that the tests look at the
 * panel, the log and the opened links. The device version is fixed at 1.5, so the outcome depends
 * on what is published before the fetch and on the faults set up for it.
 */
#include "core/moderation/NewVersionChecker.h"

#include <optional>
#include <string>
#include <vector>

#include "core/moderation/tests/ModerationTestSupport.h"
#include "platform/device/DeviceInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sk {
namespace {

class NewVersionCheckerTest : public testing::ModerationFixture {
protected:
    void SetUp() override {
        ModerationFixture::SetUp();
        world().device().SetAppVersion("1.5");
    }

    // The widgets sit on objects of their own, so they outlive the checker's object and can still
    // be inspected after it is destroyed. Each call points the three fields at a new set.
    NewVersionChecker& Make() {
        GameObject& root = world().CreateGameObject("Menu");
        panel_ = &world().CreateGameObject("UpdatePanel");
        text_ = &world().CreateGameObject("UpdateText").AddComponent<Text>();
        button_ = &world().CreateGameObject("Download").AddComponent<Button>();
        auto& checker = root.AddComponent<NewVersionChecker>();
        checker.updatePanel = panel_;
        checker.updateText = text_;
        checker.downloadButton = button_;
        return checker;
    }
    // No value removes the key, which also clears what an earlier case left behind. An empty
    // string is a value and is published as such.
    void Publish(const char* key, std::optional<std::string> value) {
        if (value) {
            ASSERT_TRUE(core_->SetConfig(key, CloudValue(*value)).ok());
        } else {
            core_->RemoveConfig(key);
        }
    }

    GameObject* panel_ = nullptr;
    Text* text_ = nullptr;
    Button* button_ = nullptr;
};

TEST_F(NewVersionCheckerTest, AnyDifferentPublishedVersionShowsThePanel) {
    struct Case {
        const char* name;
        std::optional<std::string> latest;
        std::optional<std::string> message;
        bool panel;
        const char* text;
    };
    // The versions are compared for being different, not for order: against 1.5, the older 1.4 and
    // the spelling 1.5.0 show the panel just as 1.6 does. Without a published message the
    // checker's own text appears.
    const std::vector<Case> cases = {
        {"missing", std::nullopt, std::nullopt, false, ""},
        {"same", "1.5", "Update!", false, ""},
        {"newer", "1.6", "Update to 1.6", true, "Update to 1.6"},
        {"older", "1.4", "Go back", true, "Go back"},
        {"other spelling", "1.5.0", std::nullopt, true, "Доступно новое обновление!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lines logged by an earlier case would otherwise satisfy the checks below.
        world().log().Clear();
        Publish("latestVersion", c.latest);
        Publish("updateMessage", c.message);
        NewVersionChecker& checker = Make();
        panel_->SetActive(true);  // hidden at start whatever the template says
        StepSeconds(1);
        EXPECT_EQ(panel_->activeSelf(), c.panel);
        EXPECT_EQ(text_->text(), c.text);
        // With no latestVersion published the log shows the device's own 1.5 as the server
        // version, so the two are equal and the panel stays hidden.
        EXPECT_TRUE(world().log().Contains("СЕРВЕРНАЯ ВЕРСИЯ: " + c.latest.value_or("1.5")));
        EXPECT_TRUE(world().log().Contains("ВЕРСИЯ ИГРЫ: 1.5"));
        EXPECT_TRUE(world().log().Contains(c.panel ? "ДОСТУПНО ОБНОВЛЕНИЕ" : "ОБНОВЛЕНИЙ НЕТ"));
        Object::DestroyImmediate(&checker.gameObject());
    }
}

TEST_F(NewVersionCheckerTest, DownloadButtonOpensOnlyWebLinks) {
    struct Case {
        const char* name;
        std::optional<std::string> link;
        const char* opened;  // null: nothing opened
        bool warned;
    };
    // A missing key falls back to the default link, while a key set to an empty string opens
    // nothing and logs no warning. Other schemes open nothing and do warn.
    const std::vector<Case> cases = {
        {"configured", "https://t.me/our_channel", "https://t.me/our_channel", false},
        {"plain http", "http://example.org/get", "http://example.org/get", false},
        {"default", std::nullopt, "https://t.me/skirmish_game", false},
        {"empty", "", nullptr, false},
        {"script", "javascript:alert(1)", nullptr, true},
        {"local file", "file:///etc/passwd", nullptr, true},
    };
    Publish("latestVersion", "2.0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world().log().Clear();
        // The device collects opened links across cases, and each case expects one at most.
        world().device().ClearOpenedUrls();
        Publish("telegramUrl", c.link);
        NewVersionChecker& checker = Make();
        StepSeconds(1);
        button_->onClick.Invoke();
        const auto& opened = world().device().openedUrls();
        if (c.opened) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0], c.opened);
        } else {
            EXPECT_TRUE(opened.empty());
        }
        // Compared with the flag instead of only expecting true, so an unexpected warning fails
        // the case too.
        EXPECT_EQ(
            world().log().Contains("[VersionChecker] Not an http or https link", LogLevel::Warning),
            c.warned);
        Object::DestroyImmediate(&checker.gameObject());
    }
}

TEST_F(NewVersionCheckerTest, FailedStartLogsAndKeepsThePanelHidden) {
    // This version would show the panel, so a hidden panel below is due to the failed start and
    // not to equal versions.
    Publish("latestVersion", "9.9");
    // The fault has to be in place before the frames in which the checker starts the cloud.
    faults_->Fail(CloudCall::Initialize, CloudErrorCode::Unreachable, "cloud down", 1);
    Make();
    StepSeconds(1);
    EXPECT_TRUE(world().log().Contains("[VersionChecker] Ошибка: cloud down", LogLevel::Error));
    EXPECT_FALSE(panel_->activeSelf());
}

TEST_F(NewVersionCheckerTest, FailedFetchLogsAndKeepsThePanelHidden) {
    Publish("latestVersion", "9.9");
    faults_->Fail(CloudCall::FetchConfig, CloudErrorCode::Unreachable, "no config", 1);
    Make();
    StepSeconds(1);
    EXPECT_TRUE(world().log().Contains("[VersionChecker] Ошибка: no config", LogLevel::Error));
    EXPECT_FALSE(panel_->activeSelf());
    // A later fetch by anyone (the maintenance poll) runs the check again.
    Await(cloud().RemoteConfig().Fetch());
    // The fault covered a single call, so this fetch succeeds, and the checker is still subscribed
    // after its own failure.
    EXPECT_TRUE(panel_->activeSelf());
}

TEST_F(NewVersionCheckerTest, DestroyedCheckerHearsNoMoreFetches) {
    NewVersionChecker& checker = Make();
    StepSeconds(1);
    Object::DestroyImmediate(&checker.gameObject());
    // Nothing was published before, so the panel was hidden; a handler left behind would show it
    // now.
    Publish("latestVersion", "3.0");
    Await(cloud().RemoteConfig().Fetch());
    EXPECT_FALSE(panel_->activeSelf());
    // The button outlives the checker, so its click handler has to be removed as well.
    EXPECT_EQ(button_->onClick.listenerCount(), 0u);
}

}  // namespace
}  // namespace sk
