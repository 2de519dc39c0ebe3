#include "core/session/scenes/MainMenuScene.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"

namespace sk {

void MainMenuScene::Build(World&) {
    Canvas& canvas = Canvas::Create(kCanvasName);
    WidgetFactory::Label(canvas.transform(), "Title", "Main menu", Vector2(600, 80));
}

}  // namespace sk
