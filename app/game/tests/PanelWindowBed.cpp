/*
 * Drives the first client's match screen through a desktop window, so tests press its buttons with
 * mouse events. Each frame pumps the window's events, steps the bed and then presents, so a mouse
 * event pushed between frames waits for the next call of Frames. The match has to be started
 * before the window opens on client 0's world, and the other helpers need both. Widgets and
 * pictures count y from the bottom, the mouse from the top, and the helpers convert between them.
 */
#include "app/game/tests/PanelWindowBed.h"

#include <cmath>
#include <string>

#include "content/controls/PlayerViewScene.h"
#include "platform/device/InputState.h"
#include "platform/media/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace sk {

namespace {

bool Near(Color a, Color b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

}  // namespace

PanelWindowBed::PanelWindowBed() : bed(2) {
    PlayerViewScene::RegisterMapPart();
}

void PanelWindowBed::StartMatch() {
    for (std::size_t i = 0; i < bed.size(); ++i)
        bed.world(i).input().SetTouchSupported(false);
    ASSERT_TRUE(bed.StartMatch(GameMode::FreeMode, MapID::Dust2));
}

void PanelWindowBed::OpenWindow() {
    std::string why;
    window = testing::TestWindow::Open(bed.world(0), kWidth, kHeight, why);
    ASSERT_NE(window, nullptr) << why;
    Frames(10);
}

GameWindow& PanelWindowBed::Window() {
    return *GameWindow::instance.Get(bed.world(0)).Get();
}

void PanelWindowBed::Frames(int n) {
    for (int f = 0; f < n; ++f) {
        // A failed ASSERT leaves only this function, so a caller carries on unless it checks for
        // fatal failures itself.
        ASSERT_TRUE(window->PumpEvents());
        bed.Step();
        window->Present();
    }
}

// The condition is asked before each frame and once more after the last: one that already holds
// costs no frame, and with `most` 60 it is asked up to 61 times.
bool PanelWindowBed::FramesUntil(const std::function<bool()>& done, int most) {
    for (int f = 0; f < most; ++f) {
        if (done())
            return true;
        Frames(1);
    }
    return done();
}

Vector2 PanelWindowBed::WindowPoint(GameObject& widget) {
    Vector2 point;
    bed.On(0, [&] {
        auto* rect = dynamic_cast<RectTransform*>(&widget.transform());
        ASSERT_NE(rect, nullptr);
        const auto corners = rect->worldCorners();
        // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 50) and
        // (300, 110) give (200, 80), returned as (200, 640).
        point = Vector2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
        GameObject* hit = EventSystem::current().Raycast(point);
        ASSERT_TRUE(hit != nullptr && hit->transform().IsChildOf(widget.transform()))
            << widget.name() << " is covered by " << (hit ? hit->name() : "nothing");
    });
    return Vector2(point.x, static_cast<float>(kHeight) - point.y);
}

GameObject& PanelWindowBed::Child(GameObject& panel, const char* name) {
    Transform* found = panel.transform().Find(name);
    EXPECT_NE(found, nullptr) << name;
    return found->gameObject();
}

void PanelWindowBed::Mouse(Vector2 at, bool down) {
    ASSERT_TRUE(window->PushMouseButton(static_cast<int>(at.x), static_cast<int>(at.y), down));
}

void PanelWindowBed::ClickGetIn() {
    ASSERT_TRUE(FramesUntil([&] { return Window().getInCarButton->activeInHierarchy(); }, 60));
    const Vector2 getIn = WindowPoint(*Window().getInCarButton);
    Mouse(getIn, true);
    // The press needs a frame of its own before the release is pushed; the release itself waits
    // for the caller's next frame.
    Frames(1);
    Mouse(getIn, false);
}

std::shared_ptr<Texture2D> PanelWindowBed::Shot(const char* name) {
    std::shared_ptr<Texture2D> shot = window->lastFrame();
    if (shot != nullptr)
        testing::TestWindow::Keep(*shot, name);
    return shot;
}

void PanelWindowBed::ExpectShownInColour(const Texture2D& shot, GameObject& panel,
                                         std::initializer_list<const char*> buttons) {
    for (const char* name : buttons) {
        GameObject& button = Child(panel, name);
        EXPECT_TRUE(button.activeInHierarchy()) << name;
        // Off the label, in the button's face (the picture counts rows from the bottom).
        const Vector2 at = WindowPoint(button);
        // Samples 45 left of and 22 below the centre: a centre at window point (200, 640) reads
        // column 155, row 720 - 640 - 22 = 58.
        const Color got =
            shot.GetPixel(static_cast<int>(at.x) - 45, kHeight - static_cast<int>(at.y) - 22);
        Color want = Color::white;
        bed.On(0, [&] { want = button.GetComponent<Button>()->targetGraphic()->color(); });
        EXPECT_TRUE(Near(got, want, 0.08f))
            << name << ": " << got.r << " " << got.g << " " << got.b;
    }
}

}  // namespace sk
