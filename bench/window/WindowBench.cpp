// One frame of a map with 20 stand-in characters and a HUD canvas at
// 1280 x 720 in the desktop window (Mesa's software renderer under Xvfb):
// the frame drawn, beside the same frame with nothing drawn.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/maps/MapSceneBuilder.h"
#include "content/models/SceneLook.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"
#include "platform/window/DesktopWindow.h"

namespace sk {
namespace {

// A HUD like the match's: health and ammo bars, a score line, a kill feed,
// a minimap frame and touch buttons.
void AddHud() {
    Canvas& canvas = Canvas::Create("HudCanvas");
    // Taking Component lets one helper place images, labels and buttons alike. The cast is to a
    // reference, so a widget whose transform is not a RectTransform throws std::bad_cast instead
    // of being skipped.
    auto place = [](Component& widget, float x, float y) {
        dynamic_cast<RectTransform&>(widget.transform()).SetAnchoredPosition(Vector2(x, y));
    };
    Image& health = WidgetFactory::Panel(canvas.transform(), "Health", Vector2(300, 28));
    health.SetType(ImageType::Filled);
    health.SetFillMethod(FillMethod::Horizontal);
    health.SetFillAmount(0.7f);
    health.SetColor(Color(0.85f, 0.2f, 0.2f, 0.9f));
    place(health, -450, -320);
    Text& ammo =
        WidgetFactory::Label(canvas.transform(), "Ammo", "<b>24</b> / 90", Vector2(200, 40));
    ammo.SetFontSize(28);
    place(ammo, 480, -320);
    Text& score = WidgetFactory::Label(
        canvas.transform(), "Score", "<color=#3366ff>12</color> : <color=#ff4433>9</color>  02:41",
        Vector2(300, 40));
    score.SetFontSize(26);
    score.SetAlignment(TextAnchor::MiddleCenter);
    place(score, 0, 320);
    for (int i = 0; i < 5; ++i) {
        Text& line = WidgetFactory::Label(
            canvas.transform(), "Feed" + std::to_string(i),
            "Player" + std::to_string(i) + " [AK-47] Bot" + std::to_string(i + 3),
            Vector2(360, 24));
        // Rows step down by 26 for a height of 24, which leaves a gap of 2: y runs from 300 for
        // the first to 196 for the fifth.
        place(line, 430, 300 - 26.0f * static_cast<float>(i));
    }
    place(WidgetFactory::Panel(canvas.transform(), "Minimap", Vector2(180, 180)), -520, 240);
    // Two by two: i % 2 picks the column (x 540 or 410) and i / 2, an integer division, the row (y
    // -200 or -70), so button 3 lands at (410, -70).
    for (int i = 0; i < 4; ++i)
        place(WidgetFactory::MakeButton(canvas.transform(), "Button" + std::to_string(i),
                                        i == 0 ? "Fire" : "Jump", Vector2(110, 110)),
              540 - 130.0f * static_cast<float>(i % 2), -200 + 130.0f * static_cast<float>(i / 2));
}

// Members are destroyed in reverse order, so the window, which was opened on the world, goes
// before it. Keep world declared first.
struct Match {
    World world;
    std::unique_ptr<DesktopWindow> window;
    std::string why;
    Match() {
        WindowSettings settings;
        settings.width = 1280;
        settings.height = 720;
        settings.contentFolder = SK_BENCH_CONTENT_DIR;
        window = DesktopWindow::Open(world, settings, why);
        MapSceneBuilder::AddTo(world.scenes());
        // The calls for the figures and the HUD take no world, so the scope has to be open before
        // them.
        World::Scope scope(world);
        world.scenes().LoadSceneNow("Dust2");
        SceneLook::AddFigures(20, Vector3(0, 0, 0), 8.0f);
        AddHud();
    }
};

void Frame(benchmark::State& state, bool draw) {
    Match match;
    // The constructor goes on building the scene without a window, so the failure is caught here,
    // before the first call through the pointer.
    if (!match.window) {
        state.SkipWithError(("no window: " + match.why).c_str());
        return;
    }
    // These frames are presented even when draw is false, so both benchmarks enter the timed loop
    // after the same preparation.
    for (int i = 0; i < 3; ++i) {  // warm: meshes, glyphs, shadow map
        match.window->PumpEvents();
        match.world.Step(1.0f / 60.0f);
        match.window->Present();
    }
    for (auto _ : state) {
        match.window->PumpEvents();
        match.world.Step(1.0f / 60.0f);
        // Present is the one step the two benchmarks differ in, so the gap between their times is
        // the cost of drawing.
        if (draw)
            match.window->Present();
    }
    if (draw) {
        const RenderStats& s = match.window->stats();
        state.counters["draw_calls"] = s.drawCalls;
        state.counters["meshes"] = s.meshes;
        state.counters["shadow_casters"] = s.shadowCasters;
        state.counters["widgets"] = s.widgets;
    }
}

void BM_MapWith20StandInsAndHud_Drawn(benchmark::State& state) {
    Frame(state, true);
}
void BM_MapWith20StandInsAndHud_NothingDrawn(benchmark::State& state) {
    Frame(state, false);
}
// Real time makes the wall clock drive the iteration count and the result, so rendering work on
// other threads counts as well.
BENCHMARK(BM_MapWith20StandInsAndHud_Drawn)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MapWith20StandInsAndHud_NothingDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace sk
