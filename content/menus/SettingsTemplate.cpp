/*
 * Builds the settings screen as one template: two columns of captions and widgets, with a title
 * above and a back button below. The root carries both the widgets, as children, and the
 * components that work with them, from the screen itself to a controller for each slider. Build
 * gives those components pointers to their dropdowns, toggles, sliders and texts, and binds no
 * handler except the back button's. Register offers Build to the template library by name, and the
 * screen is instantiated from there.
 */
#include "content/menus/SettingsTemplate.h"

#include "content/menus/MenuStyle.h"
#include "menus/settings/RatioChanger.h"
#include "menus/settings/CameraControllers.h"
#include "menus/settings/GraphicsSettingsManager.h"
#include "menus/settings/SettingsScreen.h"
#include "menus/settings/TextureQualityDropdown.h"
#include "platform/engine/DisplaySettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WidgetFactory.h"

namespace sk {

using namespace menu_style;

namespace {

// Centres of the four columns. Captions are 240 wide and dropdowns 260, so on the left a caption
// ends at -380 + 120 = -260 and its dropdown starts at -120 - 130 = -250, a gap of 10; on the
// right the edges are 260 and 300.
constexpr float kLabelX = -380;
constexpr float kWidgetX = -120;
constexpr float kRightLabelX = 140;
constexpr float kRightWidgetX = 430;

void Caption(Transform& parent, const char* text, float x, float y) {
    Text& label = Label(parent, std::string(text) + "Caption", text, Vector2(240, 44), x, y, 20);
    // Right alignment ends the text next to its widget, however short the caption is.
    label.SetAlignment(TextAnchor::MiddleRight);
}

// The options may be empty: three callers pass none and hand the dropdown to a component as it is.
Dropdown& Choice(Transform& parent, const char* name, const std::vector<std::string>& options,
                 float x, float y) {
    Dropdown& dropdown = WidgetFactory::MakeDropdown(parent, name, options, Vector2(260, 44));
    if (auto* image = dynamic_cast<Image*>(dropdown.targetGraphic()))
        image->SetColor(kField);
    if (Text* caption = dropdown.captionText()) {
        caption->SetColor(kDarkText);
        caption->SetFontSize(20);
    }
    At(dropdown, x, y);
    return dropdown;
}

Toggle& Check(Transform& parent, const char* name, float x, float y) {
    Toggle& toggle = WidgetFactory::MakeToggle(parent, name, Vector2(40, 40));
    if (auto* box = dynamic_cast<Image*>(toggle.targetGraphic()))
        box->SetColor(kField);
    if (Graphic* check = toggle.graphic())
        check->SetColor(kAccent);
    // Shifts the small box to the left edge of its column: with x = -120 its centre is at -230 and
    // its edge at -250, where a 260-wide dropdown at the same x also begins.
    At(toggle, x - 110, y);
    return toggle;
}

Slider& Bar(Transform& parent, const char* name, float x, float y) {
    Slider& slider = WidgetFactory::MakeSlider(parent, name, Vector2(260, 30));
    At(slider, x, y);
    // The fill is optional, and so is its image; a slider without them keeps its default look. No
    // range or value is set here.
    if (RectTransform* fill = slider.fillRect())
        if (Image* image = fill->gameObject().GetComponent<Image>())
            image->SetColor(kButton);
    if (auto* handle = dynamic_cast<Image*>(slider.targetGraphic()))
        handle->SetColor(kAccent);
    return slider;
}

}  // namespace

void SettingsTemplate::Build(GameObject& root) {
    RectTransform& rect = Stretch(root);
    SettingsScreen& screen = root.AddComponent<SettingsScreen>();
    Backdrop(rect, "Background", kScreen);
    Label(rect, "Title", "Settings", Vector2(600, 60), 0, 320, 36);

    Caption(rect, "Nickname", kLabelX, 240);
    screen.nameInput = &Field(rect, "NameInput", "Nickname", Vector2(260, 44), kWidgetX, 240);

    GraphicsSettingsManager& graphics = root.AddComponent<GraphicsSettingsManager>();
    Caption(rect, "Resolution", kLabelX, 170);
    graphics.resolutionDropdown = &Choice(rect, "ResolutionDropdown", {}, kWidgetX, 170);
    Caption(rect, "Full screen", kLabelX, 110);
    graphics.fullscreenToggle = &Check(rect, "FullscreenToggle", kWidgetX, 110);
    Caption(rect, "Vertical sync", kLabelX, 50);
    graphics.vsyncToggle = &Check(rect, "VSyncToggle", kWidgetX, 50);
    Caption(rect, "Quality", kLabelX, -10);
    // The names are read once, when the template is built.
    graphics.qualityDropdown =
        &Choice(rect, "QualityDropdown", QualitySettings::names(), kWidgetX, -10);
    Caption(rect, "Shadows", kLabelX, -70);
    // An option's place in this list is its index, from 0 for no shadows to 2 for all, so
    // reordering the texts would change what an index stands for.
    graphics.shadowDropdown = &Choice(rect, "ShadowDropdown",
                                      {"No shadows", "Hard shadows", "All shadows"}, kWidgetX, -70);

    TextureQualityDropdown& textures = root.AddComponent<TextureQualityDropdown>();
    Caption(rect, "Textures", kLabelX, -130);
    textures.textureDropdown = &Choice(rect, "TextureDropdown", {}, kWidgetX, -130);

    AspectRatioChanger& aspect = root.AddComponent<AspectRatioChanger>();
    Caption(rect, "Aspect ratio", kRightLabelX, 240);
    aspect.aspectRatioDropdown = &Choice(rect, "AspectDropdown", {}, kRightWidgetX, 240);
    // Belongs to the dropdown above but has no caption, so it is 520 wide and spans the right
    // column from 40 to 560.
    aspect.currentResolutionText =
        &Label(rect, "CurrentResolution", "", Vector2(520, 36), 300, 190, 18);

    // The four slider components share the root, so they are active together with the screen.
    CameraFOVController& fov = root.AddComponent<CameraFOVController>();
    Caption(rect, "Field of view", kRightLabelX, 130);
    fov.fovSlider = &Bar(rect, "FovSlider", kRightWidgetX, 130);
    CameraDrawDistanceController& distance = root.AddComponent<CameraDrawDistanceController>();
    Caption(rect, "Draw distance", kRightLabelX, 70);
    distance.drawDistanceSlider = &Bar(rect, "DrawDistanceSlider", kRightWidgetX, 70);
    CameraQualityController& detail = root.AddComponent<CameraQualityController>();
    Caption(rect, "Detail", kRightLabelX, 10);
    detail.qualitySlider = &Bar(rect, "QualitySlider", kRightWidgetX, 10);
    FpsSliderController& fps = root.AddComponent<FpsSliderController>();
    Caption(rect, "Frame rate", kRightLabelX, -50);
    fps.fpsSlider = &Bar(rect, "FpsSlider", kRightWidgetX, -50);

    MakeButton(rect, "BackButton", "Back", Vector2(180, 60), -520, -325, &root,
               "OnBackButtonClick");
}

void SettingsTemplate::Register() {
    // A second call finds the name taken and leaves the registered builder in place.
    if (!TemplateLibrary::HasRegisteredBuilder(kName))
        TemplateLibrary::RegisterBuilder(kName, &Build);
}

}  // namespace sk
