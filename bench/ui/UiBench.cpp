// Costs of the per-frame widget work: routing a pointer through a full HUD,
// running the layouts of a long list, parsing chat markup and advancing tweens.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/device/InputState.h"
#include "platform/engine/World.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/TweenRunner.h"
#include "platform/ui/Tweens.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {

using namespace sk;

// Sets up a world with a 1920 by 1080 screen and one canvas for the benchmarks that need widgets.
// They declare a Scene first, so its scope is in force while they create objects, and then hang
// their widgets under `canvas`. Member order matters: `scope` is initialised from `harness`, so it
// must be declared after it, and it is destroyed before it.
struct Scene {
    testing::WorldHarness harness;
    World::Scope scope{harness.world()};
    Canvas* canvas = nullptr;

    explicit Scene() {
        harness.world().input().SetScreen(1920, 1080, 96.0f);
        canvas = &Canvas::Create();
        Canvas::ForceUpdateCanvases();
    }
};

// A grid of `n` buttons covering the screen, each with a label.
void BM_ClickThroughButtons(benchmark::State& state) {
    Scene scene;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        RectTransform& rt =
            RectTransform::Create("b" + std::to_string(i), &scene.canvas->transform());
        // Anchors and pivot share the (0, 0) corner, so the anchored position below is the offset
        // between the button's corner and the canvas's.
        rt.SetAnchors(Vector2(0, 0), Vector2(0, 0));
        rt.SetPivot(Vector2(0, 0));
        rt.SetSizeDelta(Vector2(60, 40));
        // Thirty buttons to a row, 64 by 44 units apart, which leaves gaps of 4 between the 60 by
        // 40 buttons. Button 31, for example, sits at (64, 44).
        rt.SetAnchoredPosition(
            Vector2(static_cast<float>((i % 30) * 64), static_cast<float>((i / 30) * 44)));
        rt.gameObject().AddComponent<Image>();
        rt.gameObject().AddComponent<Button>();
        RectTransform& label = RectTransform::Create("label", &rt);
        // The label is no raycast target, which leaves the button's own Image to take the pointer.
        label.gameObject().AddComponent<Text>().SetRaycastTarget(false);
    }
    EventSystem& events = scene.harness.world().Service<EventSystem>();
    for (auto _ : state) {
        // In grid coordinates this point lies in button 1, which spans x 64 to 124 and y 0 to 40.
        events.Click(Vector2(100, 20));
    }
}
BENCHMARK(BM_ClickThroughButtons)->Arg(50)->Arg(500);

void BM_LayoutLongList(benchmark::State& state) {
    Scene scene;
    RectTransform& content = RectTransform::Create("content", &scene.canvas->transform());
    auto& group = content.gameObject().AddComponent<VerticalLayoutGroup>();
    group.childControlHeight = true;
    group.childControlWidth = true;
    for (int i = 0; i < state.range(0); ++i) {
        RectTransform& row = RectTransform::Create("row", &content);
        row.gameObject().AddComponent<Text>().SetText("Player " + std::to_string(i));
    }
    // No row changes between iterations, so every rebuild works on the same texts.
    for (auto _ : state) {
        LayoutRebuilder::RebuildAll();
    }
}
BENCHMARK(BM_LayoutLongList)->Arg(20)->Arg(200);

void BM_StripChatLine(benchmark::State& state) {
    // Mixes nested tags with a bracketed run that is not a tag, so the parser meets both cases.
    const std::string line =
        "<color=#ff0000>[DEV]</color> <b><color=#3366FF>Player</color></b> : "
        "<color=#FFD700>hello <i>there</i>, < not a tag ></color>";
    for (auto _ : state) {
        benchmark::DoNotOptimize(RichText::Strip(line));
    }
}
BENCHMARK(BM_StripChatLine);

void BM_AdvanceTweens(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < state.range(0); ++i) {
        RectTransform& rt = RectTransform::Create("t", &scene.canvas->transform());
        Image& image = rt.gameObject().AddComponent<Image>();
        // With 1e9 as the duration and 0.016 per update, a tween would need over 60 billion
        // iterations to finish, so the number of running tweens stays constant. Each image carries
        // two, which makes 2000 for an argument of 1000.
        Tweens::Fade(image, 0.0f, 1e9f).SetLoops(-1, LoopType::Yoyo);
        Tweens::Scale(rt, 2.0f, 1e9f);
    }
    TweenRunner& runner = scene.harness.world().Service<TweenRunner>();
    for (auto _ : state) {
        runner.Update(0.016f, 0.016f);
    }
}
BENCHMARK(BM_AdvanceTweens)->Arg(100)->Arg(1000);

}  // namespace
