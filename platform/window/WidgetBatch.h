#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Rect.h"
#include "platform/base/Vector3.h"

namespace sk {

class Canvas;
class FontAtlas;
class GameObject;
class Graphic;
class World;

// A picture a widget draws from: plain colour, the font atlas, a sprite or a
// raw image by name.
struct UiTexture {
    enum class Kind { White, Font, Sprite, Raw };
    Kind kind = Kind::White;
    std::string name;
    friend bool operator==(const UiTexture&, const UiTexture&) = default;
};

// Vertices of widget triangles: position (screen pixels for screen-space
// canvases, world units for world-space ones), texture coordinates, colour
// (alpha already times the canvas groups above) and the clip rectangle in
// screen pixels that masks put on it.
struct UiVertex {
    Vector3 position;
    float u = 0, v = 0;
    Color color;
    Rect clip;
};

// A run of triangles with one texture.
struct UiDraw {
    UiTexture texture;
    std::size_t first = 0;
    std::size_t count = 0;
};

// What one canvas draws, in drawing order.
struct UiBatch {
    bool worldSpace = false;
    int sortingOrder = 0;
    std::vector<UiVertex> vertices;
    std::vector<UiDraw> draws;
    int graphics = 0;  // widgets drawn
};

// Turns the widget trees of a world into triangles, as the window draws them:
// every canvas on an active object, screen-space ones by sorting order (then
// creation order), each in hierarchy order (later siblings and children on
// top); images (sprite or plain colour, tint, fill amount and method,
// preserved aspect), raw images (their uv window), texts (rich text on the
// font atlas) and nested canvases with their own sorting. Masks (RectMask2D)
// clip everything below them. The target graphic of a widget a player
// operates (a button, a toggle) is drawn in its colour times the widget's tint
// for its state, so a held or disabled button looks it.
class WidgetBatcher {
public:
    static constexpr float kNoClip = 1e9f;

    explicit WidgetBatcher(FontAtlas& atlas) : atlas_(atlas) {}

    // Batches of the world's canvases: screen-space ones in drawing order,
    // world-space ones after them.
    std::vector<UiBatch> Collect(World& world);
    // One canvas (with the nested canvases that do not sort on their own).
    UiBatch CollectCanvas(Canvas& canvas);

private:
    void Walk(GameObject& object, Canvas& root, const Rect& clip, UiBatch& out);
    void AddGraphic(Graphic& graphic, const Rect& clip, bool worldSpace, UiBatch& out);
    void Triangle(UiBatch& out, const UiTexture& texture, const UiVertex& a, const UiVertex& b,
                  const UiVertex& c);

    FontAtlas& atlas_;
    // Tints of the target graphics of the canvas being collected.
    std::unordered_map<const Graphic*, Color> tints_;
};

}  // namespace sk
