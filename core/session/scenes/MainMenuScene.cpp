/*
 * Builds the main menu scene as a canvas with a title, then lets the registered parts add the
 * rest.
 */
#include "core/session/scenes/MainMenuScene.h"

#include "core/session/scenes/ScenePartList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"

namespace sk {

namespace {
ScenePartList& Parts() {
    static ScenePartList parts;
    return parts;
}
}  // namespace

void MainMenuScene::AddPart(std::string name, Part part) {
    Parts().Add(std::move(name), std::move(part));
}

void MainMenuScene::Build(World& world) {
    Canvas& canvas = Canvas::Create(kCanvasName);
    WidgetFactory::Label(canvas.transform(), "Title", "Main menu", Vector2(600, 80));
    // Runs after the canvas is created, so a part can look it up by kCanvasName.
    Parts().RunAll(world);
}

}  // namespace sk
