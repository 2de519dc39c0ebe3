/*
 * Drives the menu banner, the rating prompt and a button-operated tip inside a simulated device
 * world. Banner tests put configuration texts and a picture on a loopback web server, let a
 * NetworkManager download them, and step frames until the banner has settled. Review tests need no
 * server: each start builds a fresh widget, and the device preferences carry the launch count from
 * one to the next. World objects are created and poked inside h.Run, and frames are stepped
 * outside it.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <thread>

#include "core/catalogue/DataModel.h"
#include "core/screens/ScreenManager.h"
#include "menus/banner/MenuWidgets.h"
#include "menus/banner/NetworkManager.h"
#include "menus/banner/NewGameBanner.h"
#include "menus/banner/ReviewGameWidget.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Png.h"
#include "platform/device/Preferences.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sk {
namespace {

// A web server on loopback with the configuration texts and pictures a test
// puts on it.
class WebServer {
public:
    // The port is bound before the thread starts, so port_ is final by the time Url can be called.
    // The wait for is_running keeps a test from asking for a page before the server listens, and
    // keeps the destructor from stopping a server that has not started yet.
    WebServer() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The listening call returns only after stop, so joining first would wait for ever.
    ~WebServer() {
        server_.stop();
        thread_.join();
    }
    void Serve(const std::string& path, std::string body, const char* type) {
        // The body is captured by value and lives as long as the handler. The type is captured as
        // a bare pointer, so callers must pass text that outlives the server, as the string
        // literals here do.
        server_.Get(path, [body, type](const httplib::Request&, httplib::Response& r) {
            r.set_content(body, type);
        });
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Builds a picture 4 wide and 3 high with every byte, alpha included, set to 200. The size is what
// the banner test later compares with the sprite, so the two must change together.
std::string SmallPng() {
    std::vector<std::uint8_t> pixels(4 * 3 * 4, 200);
    auto png = Png::Encode(pixels, 4, 3, PixelFormat::Rgba8);
    return std::string(png->begin(), png->end());
}

// The arguments are pasted between quotes without escaping, so they must not hold quotes or
// backslashes. The bold tags in the title are there on purpose: the banner test expects them to be
// displayed as typed.
std::string Config(const std::string& id, const std::string& url, const std::string& image,
                   bool active = true) {
    return R"({"Other": 1, "NewGameBanner": {"IsActive": )" +
           std::string(active ? "true" : "false") + R"(, "Id": ")" + id +
           R"(", "gameTitle": "Rooster <b>Run</b>", "AndroidUrl": ")" + url + R"(", "Image": ")" +
           image + R"("}})";
}

constexpr const char* kStore = "https://play.google.com/store/apps/details?id=other.game";

// A device on the menu scene with a banner and the downloader.
class BannerTest : public ::testing::Test {
protected:
    BannerTest() {
        // Both scenes are empty, because the tests depend only on which scene is loaded.
        h[0].scenes().AddBuilder("MainMenu", [](World&) {});
        h[0].scenes().AddBuilder("Arena", [](World&) {});
        web.Serve("/pic.png", SmallPng(), "image/png");
        LoadScene("MainMenu");
    }

    void LoadScene(const char* name) {
        h.Run(0, [&] { h[0].scenes().LoadScene(name); });
        h.StepFrames(2);
    }

    // Points `banner` at the newest banner. Earlier ones are not destroyed here, so a test that
    // wants a single banner in the world has to remove the old one itself.
    NewGameBanner& MakeBanner() {
        h.Run(0, [&] {
            World::BuildScope build(h[0]);  // wakes once its fields are set
            GameObject& root = GameObject::Create("NewGameBanner");
            banner = &root.AddComponent<NewGameBanner>();
            GameObject& window = GameObject::Create("Window");
            window.transform().SetParent(&root.transform());
            banner->window = &window;
            banner->gameTitle = &window.AddComponent<Text>();
            GameObject& picture = GameObject::Create("Picture");
            picture.transform().SetParent(&window.transform());
            banner->previewImage = &picture.AddComponent<Image>();
            banner->ownApplicationId = "games.skirmish.app";
            banner->allowedStoreHosts = {"play.google.com", "apps.apple.com"};
        });
        return *banner;
    }

    // Downloads `path` from the server as the configuration text.
    void Deliver(const std::string& path) {
        // Each call adds another NetworkManager with its own address. The tests make the banner
        // first, so it is already there when the text arrives.
        h.Run(0, [&] {
            GameObject::Create("NetworkManager").AddComponent<NetworkManager>().configsUrl =
                web.Url(path);
        });
    }

    // Frames until `done`, waiting on the real clock for the web server's answers.
    bool WaitFor(const std::function<bool()>& done) {
        // Gives up after 2000 frames with 2 ms of sleep each, so at least about 4 seconds. The
        // sleep matters because the server answers in real time, however fast simulated frames
        // run. The last call of `done` sees the effect of the final frame.
        for (int frame = 0; frame < 2000; ++frame) {
            if (done())
                return true;
            h.StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    bool BannerShown() { return banner->gameObject().activeSelf() && banner->window->activeSelf(); }
    bool Settled() {
        // Shown with its picture, or gone.
        return !banner->gameObject().activeSelf() ||
               (banner->window->activeSelf() && banner->previewImage->sprite());
    }

    // Members are destroyed in reverse order, so the server stops and joins its thread before the
    // world goes away.
    testing::WorldHarness h{1};
    WebServer web;
    NewGameBanner* banner = nullptr;
};

// Each case pairs a configuration text with whether the banner must end up shown. Beyond the
// active flag they cover the game's own id, store links that are empty, on another host or plain
// http, a picture that fails to load, and texts that do not parse or lack the banner block. The
// last case nests 100 arrays to exercise the depth limit.
TEST_F(BannerTest, ConfigurationTextsShowOrDropTheBanner) {
    struct Case {
        const char* name;
        std::string text;
        bool shown;
    };
    const std::string pic = web.Url("/pic.png");
    const Case cases[] = {
        {"an active banner", Config("other.game", kStore, pic), true},
        {"inactive", Config("other.game", kStore, pic, false), false},
        {"this game's own id", Config("games.skirmish.app", kStore, pic), false},
        {"no store link", Config("other.game", "", pic), false},
        {"a link off the store list", Config("other.game", "https://evil.example/x", pic), false},
        {"a plain http store link", Config("other.game", "http://play.google.com/x", pic), false},
        {"a picture that is not there", Config("other.game", kStore, web.Url("/none.png")), false},
        {"not JSON", "<html>", false},
        {"no banner block", R"({"Other": 2})", false},
        {"too deep", std::string(100, '[') + std::string(100, ']'), false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a path of its own. The server tries handlers in the order they were
        // added, so a path registered twice would keep answering with the first text.
        const std::string path = "/config" + std::to_string(n++) + ".json";
        web.Serve(path, c.text, "application/json");
        MakeBanner();
        // The window has to stay hidden until a configuration has been accepted.
        EXPECT_FALSE(banner->window->activeSelf());
        Deliver(path);
        // Settled is true for either outcome, shown with a picture or switched off, so one wait
        // serves all cases and the next line tells them apart. The assertion ends the test, as the
        // checks below would read a banner still loading.
        ASSERT_TRUE(WaitFor([&] { return Settled(); }));
        EXPECT_EQ(BannerShown(), c.shown);
        if (c.shown) {
            EXPECT_EQ(banner->gameTitle->displayedText(), "Rooster <b>Run</b>");
            EXPECT_EQ(banner->previewImage->sprite().size, Vector2(4, 3));
        }
        // Removed at once, so the next case does not start with this banner still in the world.
        h.Run(0, [&] { Object::DestroyImmediate(&banner->gameObject()); });
    }
}

// Pressing either button saves a mark for that banner id, which drops later banners with the same
// id, while a banner with a new id is shown again. The two buttons differ only in whether the
// store page opens.
TEST_F(BannerTest, TriedOrHiddenIdsStayHiddenAndANewIdShowsAgain) {
    web.Serve("/a.json", Config("other.game", kStore, web.Url("/pic.png")), "application/json");
    web.Serve("/b.json", Config("third.game", kStore, web.Url("/pic.png")), "application/json");
    for (const char* button : {"OnTryBtn", "OnHideBtn"}) {
        SCOPED_TRACE(button);
        // The first round saves the mark for other.game. Left in place, it would hide the banner
        // of the second round before its button could be pressed, and an address opened earlier
        // would spoil the comparison below.
        h[0].preferences().DeleteAll();
        h[0].device().ClearOpenedUrls();
        MakeBanner();
        Deliver("/a.json");
        ASSERT_TRUE(WaitFor([&] { return BannerShown() && Settled(); }));
        // The button is pressed by message name, the way a scene binding would do it, so this also
        // covers the banner's message table.
        h.Run(0, [&] { banner->gameObject().SendMessage(button); });
        EXPECT_FALSE(banner->gameObject().activeSelf());
        // The key is "HasTried" followed directly by the id. The hide button sets it too, despite
        // the name.
        EXPECT_EQ(h[0].preferences().GetInt("HasTriedother.game", 0), 1);
        const bool tried = std::string(button) == "OnTryBtn";
        EXPECT_EQ(h[0].device().openedUrls(),
                  tried ? std::vector<std::string>{kStore} : std::vector<std::string>{});

        // The same id again: this banner must switch itself off without any press.
        MakeBanner();
        Deliver("/a.json");
        ASSERT_TRUE(WaitFor([&] { return !banner->gameObject().activeSelf(); }));
        // A different id has no mark yet, so this banner must appear even though other.game is
        // still marked.
        MakeBanner();
        Deliver("/b.json");
        ASSERT_TRUE(WaitFor([&] { return BannerShown() && Settled(); }));
    }
}

// Outside the menu scene the banner keeps its object active but its window closed, so it is
// neither shown nor dropped.
TEST_F(BannerTest, OnlyTheMenuSceneShowsABanner) {
    web.Serve("/a.json", Config("other.game", kStore, web.Url("/pic.png")), "application/json");
    LoadScene("Arena");
    MakeBanner();
    Deliver("/a.json");
    // No change is expected, so there is no condition to wait for and a fixed number of frames is
    // run instead.
    h.StepFrames(60);
    EXPECT_TRUE(banner->gameObject().activeSelf());
    EXPECT_FALSE(banner->window->activeSelf());
}

// The rating prompt on the menu, started `starts` times.
class ReviewTest : public ::testing::Test {
protected:
    ReviewTest() {
        h.Run(0, [&] {
            ScreenManager& manager =
                GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
            BaseScreen& menu = GameObject::Create("MainMenu").AddComponent<BaseScreen>();
            // The same screen fills both fields, so the widget finds the main menu current and
            // gets past its first check.
            manager.mainMenuScreen = &menu;
            manager.currentScreen = &menu;
            GameObject& catalogue = GameObject::Create("DataModel");
            // Switched off before the component is added, and the instance is then assigned by
            // hand below, so the tests control exactly what the catalogue holds.
            catalogue.SetActive(false);
            DataModel& model = catalogue.AddComponent<DataModel>();
            model.gameUrlAndroid =
                "https://play.google.com/store/apps/details?id=games.skirmish.app";
            *DataModel::instance = &model;
            *DataModel::isAndroid = true;
        });
    }
    // One start of the widget: whether it asked.
    bool Start() {
        // Builds a whole new widget on each call, as a fresh visit to the menu would. Nothing but
        // the saved preferences links one call to the next.
        ReviewGameWidget* widget = nullptr;
        h.Run(0, [&] {
            GameObject& root = GameObject::Create("ReviewGameWidget");
            widget = &root.AddComponent<ReviewGameWidget>();
            GameObject& window = GameObject::Create("Window");
            window.transform().SetParent(&root.transform());
            widget->window = &window;
            widget->fallbackUrl = "https://example.org/rate";
        });
        // The widget decides in its own Start, which needs a frame to run before the window's
        // state means anything.
        h.StepFrames(1);
        // Kept so that a test can press this widget's buttons after the call returns.
        last = widget;
        return widget->window->activeSelf();
    }
    testing::WorldHarness h{1};
    ReviewGameWidget* last = nullptr;
};

// Later keeps the rhythm: starts 5 and 10 ask. Yes at start 15 opens the store page and ends both
// the asking and the counting, so the saved count stays at 15 through start 25.
TEST_F(ReviewTest, AsksEveryFifthStartUntilRatedOrNever) {
    std::vector<int> asked;
    for (int start = 1; start <= 10; ++start) {
        if (Start()) {
            asked.push_back(start);
            h.Run(0, [&] { last->OnBtnLater(); });
            EXPECT_FALSE(last->window->activeSelf());
        }
    }
    EXPECT_EQ(asked, (std::vector<int>{5, 10}));
    EXPECT_EQ(h[0].preferences().GetInt("MenuLaunchesCount", 0), 10);

    // Only start 15 asks in this range, so exactly one address is expected below.
    for (int start = 11; start <= 15; ++start) {
        if (Start())
            h.Run(0, [&] { last->OnBtnYes(); });
    }
    EXPECT_EQ(h[0].device().openedUrls(),
              std::vector<std::string>{
                  "https://play.google.com/store/apps/details?id=games.skirmish.app"});
    EXPECT_EQ(h[0].preferences().GetInt("NeverAskRate", 0), 1);
    // Never asked again, and the starts are no longer counted.
    for (int start = 16; start <= 25; ++start)
        EXPECT_FALSE(Start());
    EXPECT_EQ(h[0].preferences().GetInt("MenuLaunchesCount", 0), 15);
}

// Starts 1 to 4 are silent, the 5th is due but has no link, the 10th asks and is answered with
// Never, and starts 11 to 20 stay silent although 15 and 20 would be due.
TEST_F(ReviewTest, NeverStopsTheQuestionAndAMissingStoreLinkHidesIt) {
    for (int start = 1; start <= 4; ++start)
        EXPECT_FALSE(Start());
    // With the link cleared the 5th start hides the window but is still counted. Once a link is
    // back, the question therefore waits for the 10th start and does not come at the 6th.
    h.Run(0, [&] { (*DataModel::instance)->gameUrlAndroid.clear(); });
    EXPECT_FALSE(Start());  // the 5th, without a store page for this platform
    h.Run(0, [&] { (*DataModel::instance)->gameUrlAndroid = "https://play.google.com/x"; });
    for (int start = 6; start <= 9; ++start)
        EXPECT_FALSE(Start());
    ASSERT_TRUE(Start());
    h.Run(0, [&] { last->OnBtnNever(); });
    EXPECT_FALSE(last->window->activeSelf());
    for (int start = 11; start <= 20; ++start)
        EXPECT_FALSE(Start());
    // Saying never must not open a page, and neither may a start that hid the window.
    EXPECT_TRUE(h[0].device().openedUrls().empty());
}

TEST(MenuWidgetsTest, ShowHideObjectShowsForItsDelayAndPanelsShowAndHide) {
    testing::WorldHarness h(1, 0.1f);
    ShowHideObjectOnButtonClick* widget = nullptr;
    GameObject* shown = nullptr;
    Button* button = nullptr;
    h.Run(0, [&] {
        shown = &GameObject::Create("Tip");
        button = &GameObject::Create("Button").AddComponent<Button>();
        widget = &GameObject::Create("Widget").AddComponent<ShowHideObjectOnButtonClick>();
        widget->objectToShow = shown;
        widget->button = button;
    });
    h.StepFrames(1);
    // The tip was not hidden by the test, so the widget itself must have put it away when it
    // started.
    EXPECT_FALSE(shown->activeSelf());
    h.Run(0, [&] { button->onClick.Invoke(); });
    EXPECT_TRUE(shown->activeSelf());
    // The two steps bracket the delay: the tip is still up 1.5 seconds after the click and gone at
    // 2.2, so the delay may change only between those limits without touching this test.
    h.StepSeconds(1.5f);
    EXPECT_TRUE(shown->activeSelf());
    h.StepSeconds(0.7f);
    EXPECT_FALSE(shown->activeSelf());

    // A widget without its button switches itself off.
    h.Run(0, [&] {
        // Given a tip but no button, so the missing button is the only thing that can make the
        // widget give up.
        auto& lone = GameObject::Create("Lone").AddComponent<ShowHideObjectOnButtonClick>();
        lone.objectToShow = shown;
        widget = &lone;
    });
    h.StepFrames(1);
    EXPECT_FALSE(widget->enabled());
    // The log has to name the missing field, so that whoever set up the scene can find it.
    EXPECT_TRUE(h[0].log().Contains("Button"));
}

}  // namespace
}  // namespace sk
