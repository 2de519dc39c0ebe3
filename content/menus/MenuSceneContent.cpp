#include "content/menus/MenuSceneContent.h"

#include "content/menus/MenuStyle.h"
#include "content/menus/MenuTemplates.h"
#include "core/screens/ScreenManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sk {

namespace {

template <class Screen>
Screen* Place(const char* name, Canvas& canvas, bool shown) {
    GameObject* object = Object::InstantiateTemplate(name);
    if (object == nullptr)
        return nullptr;
    object->transform().SetParent(&canvas.transform(), false);
    object->SetActive(shown);
    return object->GetComponent<Screen>();
}

}  // namespace

ScreenManager& MenuSceneContent::Build(const More& more) {
    MenuTemplates::Register();
    ScreenManager& manager = GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
    Canvas& canvas = Canvas::Create(kCanvasName);
    canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution(Vector2(kReferenceWidth, kReferenceHeight));
    canvas.SetMatchWidthOrHeight(0.5f);

    manager.mainMenuScreen = Place<BaseScreen>(MenuTemplates::kMainMenu, canvas, true);
    manager.currentScreen = manager.mainMenuScreen;
    manager.gameConnectionScreen = Place<BaseScreen>(MenuTemplates::kConnection, canvas, false);
    manager.gameTypeSelectScreen = Place<BaseScreen>(MenuTemplates::kCreateRoom, canvas, false);
    if (more)
        more(manager, canvas);

    Image& indicator =
        menu_style::Backdrop(canvas.transform(), "LoadingIndicator", menu_style::kCover);
    menu_style::Label(indicator.transform(), "Loading", "Loading...", Vector2(600, 60), 0, 0, 30);
    indicator.gameObject().SetActive(false);
    manager.loadingIndicator = &indicator.gameObject();
    return manager;
}

}  // namespace sk
