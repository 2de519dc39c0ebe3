#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/device/InputState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace sk::uitest {

// One world with an 800 x 600 screen and a root canvas, current while the
// scene lives.
class UiScene {
public:
    UiScene() : scope_(harness_.world()) {
        world().input().SetScreen(800, 600, 96.0f);
        canvas_ = &Canvas::Create("Canvas");
        Canvas::ForceUpdateCanvases();
    }

    World& world() { return harness_.world(); }
    Canvas& canvas() { return *canvas_; }
    RectTransform& root() { return *canvas_->rectTransform(); }
    EventSystem& events() { return world().Service<EventSystem>(); }
    void Step(int frames = 1) { harness_.StepFrames(frames); }

    // A widget at a fixed screen place: anchored at the parent's lower left
    // corner with its pivot there too, so `position` is its lower left corner
    // in parent units.
    RectTransform& Widget(const std::string& name, Vector2 position, Vector2 size,
                          Transform* parent = nullptr) {
        RectTransform& rt = RectTransform::Create(name, parent ? parent : &root());
        rt.SetAnchors(Vector2(0, 0), Vector2(0, 0));
        rt.SetPivot(Vector2(0, 0));
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return rt;
    }
    // The same with an image, so pointers hit it.
    RectTransform& Panel(const std::string& name, Vector2 position, Vector2 size,
                         Transform* parent = nullptr) {
        RectTransform& rt = Widget(name, position, size, parent);
        rt.gameObject().AddComponent<Image>();
        return rt;
    }

    testing::WorldHarness harness_;
    World::Scope scope_;
    Canvas* canvas_ = nullptr;
};

class UiTest : public ::testing::Test, public UiScene {};

}  // namespace sk::uitest
