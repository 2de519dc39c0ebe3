/*
 * Finds the screen point the player aims through and turns it into a world ray. The point falls
 * back step by step, from the aim sprite to the crosshair to the middle of the screen, so callers
 * get a ray even without a window.
 */
#include "character/cameras/AimRay.h"

#include "hud/window/GameWindow.h"
#include "platform/engine/Screen.h"
#include "platform/media/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace sk {

namespace {

const RectTransform* RectOf(const GameObject* object) {
    return object != nullptr ? dynamic_cast<const RectTransform*>(&object->transform()) : nullptr;
}

}  // namespace

Vector2 CrosshairScreenPoint() {
    const RectTransform* rect = nullptr;
    if (const GameWindow* window = GameWindow::Get()) {
        const Image* aim = window->AimSprite.Get();
        rect = RectOf(aim != nullptr ? &aim->gameObject() : nullptr);
        // Reached when the aim sprite is missing and also when its object has no RectTransform.
        if (rect == nullptr)
            rect = RectOf(window->crosshair.Get());
    }
    if (rect == nullptr)
        return Vector2(static_cast<float>(Screen::width()) / 2,
                       static_cast<float>(Screen::height()) / 2);
    // A screen-space canvas's world x and y are screen pixels.
    const auto corners = rect->worldCorners();
    // Corners 0 and 2 are opposite, so their midpoint is the centre wherever the pivot lies: (940,
    // 520) and (980, 560) give (960, 540).
    return Vector2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
}

Ray CrosshairRay(const Camera& camera) {
    const Vector2 point = CrosshairScreenPoint();
    return camera.ScreenPointToRay(Vector3(point.x, point.y, 0.0f));
}

}  // namespace sk
