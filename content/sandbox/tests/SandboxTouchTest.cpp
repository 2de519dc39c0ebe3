// Presses through the event system on a sandbox match's screen, with the
// touch controls, the match window, its overlay, the sandbox HUD and the save
// panel built as the game builds them.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "content/controls/PlayerViewScene.h"
#include "content/hud/overlay/HudOverlay.h"
#include "content/maps/MapSceneBuilder.h"
#include "content/sandbox/SandboxHud.h"
#include "content/savedmaps/SavedMapsTemplates.h"
#include "match/controller/GameController.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/device/InputState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "sandbox/building/PlayerInventaryManager.h"
#include "sandbox/testing/SandboxBed.h"

namespace sk {
namespace {

constexpr int kFinger = 3;

struct Screen {
    int width;
    int height;
};

// Counts the presses that reach the object it sits on.
class PressProbe : public MonoBehaviour, public IPointerDownHandler {
public:
    int downs = 0;
    void OnPointerDown(PointerEventData&) override { ++downs; }
};

Rect ScreenRect(const RectTransform& rect) {
    const auto c = rect.worldCorners();
    return Rect(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
}

// The object named `name` anywhere under `root`, hidden ones too.
GameObject* Named(GameObject& root, const std::string& name) {
    for (Transform* t : root.GetComponentsInChildren<Transform>(true)) {
        if (t->gameObject().name() == name)
            return &t->gameObject();
    }
    return nullptr;
}

std::string SizeName(const Screen& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

class SandboxTouchTest : public ::testing::Test {
protected:
    // One player in a sandbox match on a screen of that size.
    void Start(Screen screen) {
        bed_ = std::make_unique<testing::SandboxBed>(1);
        // After the sandbox's own part, as the game adds them.
        static std::once_flag once;
        std::call_once(once, [] {
            HudOverlay::RegisterMapPart();
            SavedMapsTemplates::Register();
            MapSceneBuilder::AddPart("SavedMaps", [](World& world) {
                if (*MultiplayerController::gameType == GameMode::Sandbox)
                    SavedMapsTemplates::AddSavePanel(world);
            });
            PlayerViewScene::RegisterMapPart();
        });
        bed_->world(0).input().SetScreen(screen.width, screen.height, 96);
        ASSERT_TRUE(bed_->Start());
        bed_->Step(3);
        bed_->On(0, [&] {
            sandbox_ = bed_->world(0).Find(SandboxHud::kTemplate);
            saver_ = bed_->world(0).Find(SavedMapsTemplates::kSavePanel);
            controls_ = bed_->world(0).Find(PlayerViewScene::kControlsObject);
        });
        ASSERT_NE(sandbox_, nullptr);
        ASSERT_NE(saver_, nullptr);
        ASSERT_NE(controls_, nullptr);
    }

    // Holds a fresh crate in the hand.
    void HoldACrate() {
        ASSERT_NE(bed_->Place(0, "Inventory_crate"), 0);
        bed_->Step(5);
        bed_->On(0, [&] {
            ASSERT_NE(bed_->Manager(0)->GetHeldItem(), nullptr);
            GameObject* rotate = Named(*sandbox_, "RotationPanel");
            ASSERT_NE(rotate, nullptr);
            ASSERT_TRUE(rotate->activeInHierarchy()) << "the drag areas show";
        });
    }

    // Shows every prop's button, as when our character stands at all of
    // them at once (the window hides them again on its next frame), and the
    // zoom button of the weapons that zoom.
    void ShowPropButtons() {
        for (const char* name :
             {"UniversalInteractButton", "TextPropButton", "TVPanel", "PropTextureButton",
              "CameraInteractButton", "LampToggleButton", "LampSettingsButton", "BombButton"}) {
            Transform* t = sandbox_->transform().Find(name);
            ASSERT_NE(t, nullptr) << name;
            t->gameObject().SetActive(true);
        }
        if (Transform* sniper = controls_->transform().Find("SniperButton"))
            sniper->gameObject().SetActive(true);
    }

    // Presses at the centre of `target` and lets go without a click; empty
    // when the press reached it, else what took it.
    std::string Press(GameObject& target) {
        auto* rect = dynamic_cast<RectTransform*>(&target.transform());
        if (rect == nullptr)
            return "no rectangle";
        PressProbe* probe = target.GetComponent<PressProbe>();
        if (probe == nullptr)
            probe = &target.AddComponent<PressProbe>();
        const int before = probe->downs;
        EventSystem& events = bed_->world(0).Service<EventSystem>();
        const Vector2 at = ScreenRect(*rect).center();
        GameObject* hit = events.Raycast(at);
        events.PointerDown(at, kFinger);
        events.ReleaseAll();
        if (probe->downs == before + 1)
            return "";
        return hit != nullptr ? hit->name() : std::string("nothing");
    }

    // Every visible sandbox button and save-panel button gets its press; the
    // throw button, which throws on release, goes last.
    void PressEverySandboxButton(const std::string& state, const std::string& size) {
        std::vector<GameObject*> buttons;
        GameObject* throwButton = nullptr;
        for (GameObject* root : {sandbox_, saver_}) {
            for (Button* button : root->GetComponentsInChildren<Button>()) {
                if (button->gameObject().name() == "ThrowButton")
                    throwButton = &button->gameObject();
                else
                    buttons.push_back(&button->gameObject());
            }
        }
        if (throwButton != nullptr)
            buttons.push_back(throwButton);
        ASSERT_GE(buttons.size(), 12u);
        for (GameObject* button : buttons) {
            const std::string took = Press(*button);
            EXPECT_EQ(took, "") << button->name() << " lost its press to " << took << " (" << state
                                << ", " << size << ")";
        }
    }

    // The touch controls' buttons and the stick still get theirs.
    void PressEveryTouchControl(const std::string& state, const std::string& size) {
        for (const char* name :
             {"StickArea", "ShootButton", "JumpButton", "ReloadButton", "GrenadeButton",
              "AutoshootToggle", "CameraButton", "SniperButton"}) {
            Transform* t = controls_->transform().Find(name);
            ASSERT_NE(t, nullptr) << name;
            const std::string took = Press(t->gameObject());
            EXPECT_EQ(took, "") << name << " lost its press to " << took << " (" << state << ", "
                                << size << ")";
        }
    }

    // Over the whole screen, our layers take a press only on a button of
    // theirs: anywhere else it falls through to the touch controls (the look
    // area turns the view there).
    void NothingButButtonsCatchPresses(const std::string& state, const std::string& size) {
        const Vector2 screen(static_cast<float>(bed_->world(0).input().screenWidth()),
                             static_cast<float>(bed_->world(0).input().screenHeight()));
        EventSystem& events = bed_->world(0).Service<EventSystem>();
        int looks = 0;
        for (int i = 0; i < 24; ++i) {
            for (int k = 0; k < 14; ++k) {
                const Vector2 at(screen.x * (i + 0.5f) / 24, screen.y * (k + 0.5f) / 14);
                GameObject* hit = events.Raycast(at);
                if (hit == nullptr)
                    continue;
                looks += hit->name() == "LookArea" ? 1 : 0;
                const bool ours = hit->transform().IsChildOf(sandbox_->transform()) ||
                                  hit->transform().IsChildOf(saver_->transform());
                if (ours) {
                    EXPECT_NE(hit->GetComponentInParent<Button>(), nullptr)
                        << hit->name() << " takes presses at " << at.x << "," << at.y << " ("
                        << state << ", " << size << ")";
                }
            }
        }
        EXPECT_GT(looks, 24 * 14 / 4) << "the view turns from a quarter of the screen at least ("
                                      << state << ", " << size << ")";
    }

    std::unique_ptr<testing::SandboxBed> bed_;
    GameObject* sandbox_ = nullptr;
    GameObject* saver_ = nullptr;
    GameObject* controls_ = nullptr;
};

// A press at the centre of any sandbox button (the inventory's, the use and
// sign buttons, the save button, the props' buttons, the build controls with
// an empty hand and while holding) reaches that button, not the touch
// controls' look or stick area behind; and the touch controls' own buttons
// and stick keep theirs; a press beside the buttons still reaches the look
// area.
TEST_F(SandboxTouchTest, EveryButtonOfBothLayersGetsItsPress) {
    for (const Screen screen : {Screen{1280, 720}, Screen{2400, 1080}, Screen{1024, 768}}) {
        const std::string size = SizeName(screen);
        ASSERT_NO_FATAL_FAILURE(Start(screen));
        bed_->On(0, [&] {
            ASSERT_NO_FATAL_FAILURE(ShowPropButtons());
            PressEverySandboxButton("empty hand", size);
            PressEveryTouchControl("empty hand", size);
            NothingButButtonsCatchPresses("empty hand", size);
        });
        ASSERT_NO_FATAL_FAILURE(HoldACrate());
        bed_->On(0, [&] {
            ASSERT_NO_FATAL_FAILURE(ShowPropButtons());
            PressEveryTouchControl("holding", size);
            NothingButButtonsCatchPresses("holding", size);
            PressEverySandboxButton("holding", size);
        });
    }
}

// A finger dragged over each of the three areas turns the held prop about
// the hold point's up, right and forward axis, on a phone's touch screen.
TEST_F(SandboxTouchTest, DraggingTheAreasTurnsTiltsAndRollsTheHeldProp) {
    for (const Screen screen : {Screen{1280, 720}, Screen{2400, 1080}}) {
        const std::string size = SizeName(screen);
        ASSERT_NO_FATAL_FAILURE(Start(screen));
        GameController::isMobile.Get(bed_->world(0)) = true;
        ASSERT_NO_FATAL_FAILURE(HoldACrate());
        const struct {
            const char* area;
            Vector2 move;
        } drags[] = {
            {"RotationPanel", {60, 0}}, {"RotationXPanel", {0, 60}}, {"RotationZPanel", {60, 0}}};
        int axis = 0;
        for (const auto& drag : drags) {
            Vector2 at;
            Quaternion before;
            Transform* pivot = nullptr;
            bed_->On(0, [&] {
                GameObject* area = Named(*sandbox_, drag.area);
                auto* rect =
                    area != nullptr ? dynamic_cast<RectTransform*>(&area->transform()) : nullptr;
                ASSERT_NE(rect, nullptr) << drag.area;
                at = ScreenRect(*rect).center();
                pivot = bed_->Manager(0)->itemPivotContainer.Get();
                before = bed_->Manager(0)->GetHeldItem()->transform().rotation();
            });
            ASSERT_NE(pivot, nullptr);
            InputState& input = bed_->world(0).input();
            input.TouchBegan(kFinger, at);
            bed_->Step(1);
            for (int i = 1; i <= 4; ++i) {
                input.TouchMoved(kFinger, at + drag.move * (i / 4.0f));
                bed_->Step(1);
            }
            input.TouchEnded(kFinger, at + drag.move);
            bed_->Step(2);
            bed_->On(0, [&] {
                const Quaternion after = bed_->Manager(0)->GetHeldItem()->transform().rotation();
                const Vector3 axes[] = {pivot->up(), pivot->right(), pivot->forward()};
                const Vector3 kept = after * Quaternion::Inverse(before) * axes[axis];
                EXPECT_GT(Quaternion::Angle(before, after), 5.0f)
                    << drag.area << " did not turn the prop at " << size;
                EXPECT_LT(Vector3::Distance(kept, axes[axis]), 0.02f)
                    << drag.area << " turned it about another axis at " << size;
            });
            ++axis;
        }
    }
}

}  // namespace
}  // namespace sk
