/*
 * Runs the sky button, the two light sliders and the scale slider in a simulated world, each test
 * with a harness of its own. Scene objects are built inside Run, and StepFrames then lets Start
 * run on the components that were switched on. After that the tests act through button clicks,
 * slider values or direct calls, and check the resulting sky, colour, intensity, scale or log
 * line.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/media/Camera.h"
#include "platform/media/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/WidgetFactory.h"
#include "sandbox/daynight/LightColorSliderController.h"
#include "sandbox/daynight/LightSliderController.h"
#include "sandbox/daynight/SkyboxChanger.h"
#include "sandbox/daynight/SliderScaleControl.h"

namespace sk {
namespace {

// Components are made inactive, set up, then started with the first frame.
template <class T>
T& Make(const char* name) {
    GameObject& object = GameObject::Create(name);
    // Must come before AddComponent: the caller can then fill in the fields before SetActive(true)
    // lets Start read them.
    object.SetActive(false);
    return object.AddComponent<T>();
}

std::shared_ptr<Material> Sky(Color color) {
    auto sky = std::make_shared<Material>("Skybox");
    sky->SetColor(color);
    return sky;
}

TEST(SkyboxChangerTest, EachPressShowsTheNextSkyAndTheFirstOneLast) {
    testing::WorldHarness h;
    SkyboxChanger* changer = nullptr;
    Button* button = nullptr;
    auto start = Sky(Color::white);
    auto a = Sky(Color::red);
    auto b = Sky(Color::blue);
    h.Run(0, [&] {
        // Set before the changer starts, because Start takes whatever sky is showing as the one to
        // restore.
        RenderSettings::SetSkybox(start);
        Canvas& canvas = Canvas::Create("Canvas");
        button = &WidgetFactory::MakeButton(canvas.transform(), "Sky", "Sky", Vector2(10, 10));
        changer = &Make<SkyboxChanger>("Sky");
        // The index begins at 0 and moves before a sky is shown, so the first press gives b and
        // the second wraps round to a.
        changer->skyboxes = {a, b};
        changer->changeSkyboxButton = button;
        changer->gameObject().SetActive(true);
    });
    h.StepFrames(1);
    h.Run(0, [&] {
        EXPECT_EQ(changer->startingSkybox(), start);
        button->onClick.Invoke();
        EXPECT_EQ(RenderSettings::skybox(), b);
        button->onClick.Invoke();
        EXPECT_EQ(RenderSettings::skybox(), a);
        changer->RestoreStartingSkybox();
        EXPECT_EQ(RenderSettings::skybox(), start);
        // One sky: every press shows it.
        changer->skyboxes = {a};
        // With a single entry the index stays at (0 + 1) % 1 = 0, so repeated presses are
        // harmless.
        changer->ChangeSkybox();
        changer->ChangeSkybox();
        EXPECT_EQ(RenderSettings::skybox(), a);
        // Gone with its object, it no longer hears the button.
        Object::DestroyImmediate(&changer->gameObject());
        // Puts back a sky that is not in the list, so a listener left on the button would show up
        // as a change to a.
        RenderSettings::SetSkybox(start);
        button->onClick.Invoke();
        EXPECT_EQ(RenderSettings::skybox(), start);
    });
}

TEST(SkyboxChangerTest, WithoutTheSceneSkyTheCameraTakesTheColourAndMissingPartsAreLogged) {
    testing::WorldHarness h;
    SkyboxChanger* changer = nullptr;
    h.Run(0, [&] {
        changer = &Make<SkyboxChanger>("Sky");
        // From here on a press needs a main camera, and there is none until later in the test.
        changer->useRenderSettings = false;
        changer->gameObject().SetActive(true);
    });
    h.StepFrames(1);
    h.Run(0, [&] {
        EXPECT_TRUE(h.world().log().Contains(SkyboxChanger::kNoButtonWarning, LogLevel::Warning));
        // The empty list is reported before the index moves, so it is still 0 for the next press.
        changer->ChangeSkybox();
        EXPECT_TRUE(h.world().log().Contains(SkyboxChanger::kNoSkyboxesError, LogLevel::Error));
        changer->skyboxes = {Sky(Color::red), Sky(Color::green)};
        changer->ChangeSkybox();
        EXPECT_TRUE(h.world().log().Contains(SkyboxChanger::kNoCameraError, LogLevel::Error));
        GameObject& eye = GameObject::Create("Eye");
        // The tag is what makes this camera the one that Camera::main() finds.
        eye.SetTag("MainCamera");
        Camera& camera = eye.AddComponent<Camera>();
        // The press without a camera moved on to the second sky: this one wraps to the first.
        changer->ChangeSkybox();
        EXPECT_EQ(camera.backgroundColor(), Color::red);
        changer->RestoreStartingSkybox();
        EXPECT_TRUE(h.world().log().Contains(SkyboxChanger::kNoRestoreWarning, LogLevel::Warning));
    });
}

TEST(LightSlidersTest, TheColourSliderStartsAtTheLightsColourAndRecoloursThemAll) {
    testing::WorldHarness h;
    Slider* slider = nullptr;
    Light* first = nullptr;
    Light* second = nullptr;
    LightColorSliderController* controller = nullptr;
    h.Run(0, [&] {
        Canvas& canvas = Canvas::Create("Canvas");
        slider = &WidgetFactory::MakeSlider(canvas.transform(), "Colour", Vector2(100, 20));
        first = &GameObject::Create("A").AddComponent<Light>();
        second = &GameObject::Create("B").AddComponent<Light>();
        // Equal in all four channels to the gradient's colour at 0, which Start requires before it
        // puts the handle at 0.
        first->SetColor(Color::red);
        controller = &Make<LightColorSliderController>("Colours");
        controller->colorSlider = slider;
        controller->lights = {first, second};
        // The first list holds colours and the second alphas, each with its position; alpha stays
        // 1 throughout, so only the colour changes.
        controller->colorGradient =
            Gradient({{Color::red, 0.0f}, {Color::blue, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
        controller->gameObject().SetActive(true);
    });
    h.StepFrames(1);
    h.Run(0, [&] {
        EXPECT_EQ(slider->value(), 0.0f) << "the light has the gradient's first colour";
        // Goes through the slider and not the controller, so it also proves that Start subscribed.
        // The second light follows although only the first one set the handle's starting place.
        slider->SetValue(1.0f);
        EXPECT_EQ(first->color(), Color::blue);
        EXPECT_EQ(second->color(), Color::blue);
    });
}

TEST(LightSlidersTest, ASliderMissingAPartLogsTheFirstAndStops) {
    testing::WorldHarness h;
    h.Run(0, [&] {
        Canvas& canvas = Canvas::Create("Canvas");
        Slider& slider = WidgetFactory::MakeSlider(canvas.transform(), "S", Vector2(100, 20));
        // Lacks the lights and the gradient too, but the slider is checked first, so that is the
        // name it logs.
        auto& noSlider = Make<LightColorSliderController>("NoSlider");
        auto& noGradient = Make<LightColorSliderController>("NoGradient");
        noGradient.colorSlider = &slider;
        // Given a slider and a light, so the check gets as far as the gradient and logs "Colour".
        noGradient.lights = {&GameObject::Create("L").AddComponent<Light>()};
        auto& noLights = Make<LightSliderController>("NoLights");
        noLights.lightSlider = &slider;
        // Switched on together once they are all set up, so one frame starts the three of them.
        for (MonoBehaviour* c :
             std::initializer_list<MonoBehaviour*>{&noSlider, &noGradient, &noLights})
            c->gameObject().SetActive(true);
    });
    h.StepFrames(1);
    const Log& log = h.world().log();
    EXPECT_TRUE(log.Contains("Slider", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Colour", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Light", LogLevel::Error));
    h.Run(0, [&] {
        EXPECT_FALSE(
            GameObject::Find("NoSlider")->GetComponent<LightColorSliderController>()->enabled());
        EXPECT_FALSE(
            GameObject::Find("NoLights")->GetComponent<LightSliderController>()->enabled());
    });
}

TEST(LightSlidersTest, TheBrightnessSliderMapsOntoItsRangeAndAnEmptyRangeStartsAtZero) {
    testing::WorldHarness h;
    Slider* slider = nullptr;
    Light* light = nullptr;
    LightSliderController* controller = nullptr;
    h.Run(0, [&] {
        Canvas& canvas = Canvas::Create("Canvas");
        slider = &WidgetFactory::MakeSlider(canvas.transform(), "Brightness", Vector2(100, 20));
        light = &GameObject::Create("Lamp").AddComponent<Light>();
        // A quarter of the way from 2 to 6, the limits set below, so Start should put the handle
        // at 0.25.
        light->SetIntensity(3.0f);
        controller = &Make<LightSliderController>("Brightness");
        controller->lightSlider = slider;
        controller->lights = {light};
        controller->minIntensity = 2.0f;
        controller->maxIntensity = 6.0f;
        controller->gameObject().SetActive(true);
    });
    h.StepFrames(1);
    h.Run(0, [&] {
        EXPECT_FLOAT_EQ(slider->value(), 0.25f);
        slider->SetValue(0.5f);
        // The listener maps 0.5 to 2 + 0.5 * (6 - 2) = 4.
        EXPECT_FLOAT_EQ(light->intensity(), 4.0f);
        // With both limits at 5 the span is zero, so any slider value gives 5. The handler is
        // called directly to test the mapping without moving the handle.
        controller->minIntensity = controller->maxIntensity = 5.0f;
        controller->OnIntensitySliderChanged(0.9f);
        EXPECT_FLOAT_EQ(light->intensity(), 5.0f);
    });
    // A second world with a new controller, because the first one's Start has already run with a
    // range that was not empty.
    testing::WorldHarness h2;
    h2.Run(0, [&] {
        Canvas& canvas = Canvas::Create("Canvas");
        slider = &WidgetFactory::MakeSlider(canvas.transform(), "Brightness", Vector2(100, 20));
        // Begins away from 0, so the final check shows that Start moved the handle and did not
        // just find it there.
        slider->SetValue(0.7f);
        light = &GameObject::Create("Lamp").AddComponent<Light>();
        controller = &Make<LightSliderController>("Brightness");
        controller->lightSlider = slider;
        controller->lights = {light};
        // Equal limits before Start: the division is skipped and the handle goes to 0, whatever
        // the light's intensity.
        controller->minIntensity = controller->maxIntensity = 2.0f;
        controller->gameObject().SetActive(true);
    });
    h2.StepFrames(1);
    EXPECT_EQ(slider->value(), 0.0f);
}

TEST(SliderScaleControlTest, ObjectsFollowTheSliderAndAGoneOneIsSkipped) {
    testing::WorldHarness h;
    Slider* slider = nullptr;
    GameObject* kept = nullptr;
    h.Run(0, [&] {
        Canvas& canvas = Canvas::Create("Canvas");
        slider = &WidgetFactory::MakeSlider(canvas.transform(), "Size", Vector2(100, 20));
        kept = &GameObject::Create("Kept");
        GameObject& gone = GameObject::Create("Gone");
        auto& control = Make<SliderScaleControl>("Scale");
        control.scaleSlider = slider;
        // The doomed object is listed first, so the loop has to get past its empty handle to reach
        // the kept one.
        control.objectsToScale = {&gone, kept};
        control.gameObject().SetActive(true);
        Object::DestroyImmediate(&gone);
        slider->SetValue(0.5f);
        // Has no slider, so its Start logs an error ending in the object's name and disables the
        // component.
        Make<SliderScaleControl>("Lonely").gameObject().SetActive(true);
    });
    h.StepFrames(2);
    // Halfway between the default limits of 1 and 10.
    EXPECT_FLOAT_EQ(kept->transform().localScale().x, 5.5f);
    EXPECT_TRUE(h.world().log().Contains("Scale Slider Lonely", LogLevel::Error));
}

}  // namespace
}  // namespace sk
