#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/window/testing/Picture.h"
#include "platform/window/testing/TestWindow.h"

namespace sk::testing {

// A display test's fixture: a window onto one world of a bed, stepped frame
// by frame with the bed's clients, clicked as the mouse gives it and read
// back as pictures. `Step` runs one frame of every client.
class WindowShotTest : public ::testing::Test {
protected:
    virtual void Step() = 0;
    // Before the fixture's bed goes, which the window draws.
    void TearDown() override { window_.reset(); }

    void Open(World& world, int width, int height) {
        std::string why;
        window_ = TestWindow::Open(world, width, height, why);
        ASSERT_NE(window_, nullptr) << why;
        ASSERT_EQ(window_->width(), width);
    }
    // Steps every client, drawing the window's world each time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(window_->PumpEvents());
            Step();
            window_->Present();
        }
    }
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            Frames(1);
        }
        return done();
    }
    // A left click at a picture point (y from the top), as SDL reports it.
    void Click(int x, int y) {
        for (const bool down : {true, false}) {
            ASSERT_TRUE(window_->PushMouseButton(x, y, down)) << SDL_GetError();
            Frames(2);
        }
    }
    Picture Take() {
        window_->SetKeepFrames(true);
        Frames(1);
        window_->SetKeepFrames(false);
        return Picture(window_->lastFrame());
    }

    std::unique_ptr<DesktopWindow> window_;
};

}  // namespace sk::testing
