#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

#include "hud/window/GameWindow.h"
#include "platform/base/Vector2.h"
#include "platform/window/testing/TestWindow.h"
#include "vehicles/testing/VehicleBed.h"

namespace sk {

class Texture2D;

// Two clients in a free-mode match with the first one's match screen in a
// desktop window driven by its mouse: the window tests of the vehicle panels
// share it. Their SetUp calls StartMatch, places the vehicle, then OpenWindow.
class PanelWindowBed : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    PanelWindowBed();

    void StartMatch();
    void OpenWindow();

    GameWindow& Window();
    // Frames with the window's events handed on and its picture drawn.
    void Frames(int n);
    bool FramesUntil(const std::function<bool()>& done, int most);
    // The window point (y from the top) of the centre of a widget of the
    // match screen, checked to be the widget the pointer finds there.
    Vector2 WindowPoint(GameObject& widget);
    // The child `name` of a panel of the match screen.
    GameObject& Child(GameObject& panel, const char* name);
    void Mouse(Vector2 at, bool down);
    // A click of the match screen's GET IN button once it shows.
    void ClickGetIn();
    // The last picture drawn, kept as `name`.png in SKIRMISH_SHOTS_DIR when that is set.
    std::shared_ptr<Texture2D> Shot(const char* name);
    // Each of the panel's `buttons` shown, and in its colour where it is.
    void ExpectShownInColour(const Texture2D& shot, GameObject& panel,
                             std::initializer_list<const char*> buttons);

    testing::VehicleBed bed;
    std::unique_ptr<DesktopWindow> window;
};

}  // namespace sk
