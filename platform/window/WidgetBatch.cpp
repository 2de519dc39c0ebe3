/*
 * Turns the widgets of a world's canvases into triangle batches, one per canvas that sorts on its
 * own. Collect finds these canvases, CollectCanvas gathers the tints of their widgets and walks
 * the object tree, and AddGraphic builds each graphic's triangles, which Triangle appends to the
 * batch. Painting order is the order of the walk, so nothing after it may reorder triangles. The
 * tint table is shared state that holds for one canvas at a time: it is filled before the walk and
 * emptied after it.
 */
#include "platform/window/WidgetBatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/window/TextLayout.h"

namespace sk {

namespace {

constexpr float kPi = 3.14159265358979f;

// Rectangles that don't meet give an empty one, not a negative size: 0 to 10 and 20 to 30 give 20
// to 20.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin());
    const float y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax());
    const float y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// The upright box around the corners, so a turned mask clips to more than its own shape: a 10 by
// 10 square at 45 degrees gives about 14.1 by 14.1.
Rect ScreenBounds(const RectTransform& rect) {
    const auto corners = rect.worldCorners();
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vector3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

// Collect picks canvases by this test and Walk skips nested ones by it. The two have to agree, or
// a canvas would be drawn twice or not at all.
bool SortsOnItsOwn(const Canvas& canvas) {
    return canvas.isRootCanvas() || canvas.overrideSorting();
}

// A point of the rectangle at fractions (fx, fy) of its width and height,
// carried to the world by the widget's transform.
struct Frame {
    Rect local;
    Matrix4x4 toWorld;
    Vector3 At(float fx, float fy) const {
        return toWorld.MultiplyPoint3x4(
            Vector3(local.x + fx * local.width, local.y + fy * local.height, 0.0f));
    }
};

// Where a ray from (cx, cy) at `angle` leaves the unit square, as fractions.
std::pair<float, float> Boundary(float cx, float cy, float angle) {
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    // `t` shrinks to the nearest side the ray meets: from (0.5, 0.5) at 45 degrees it ends at (1,
    // 1). Near-zero directions are left out because the cosine of kPi / 2 is not exactly 0 in
    // floats; from corner (0, 0) a tiny negative `dx` would make `t` 0 and collapse the point onto
    // the corner.
    float t = 1e9f;
    if (dx > 1e-6f)
        t = std::min(t, (1.0f - cx) / dx);
    if (dx < -1e-6f)
        t = std::min(t, -cx / dx);
    if (dy > 1e-6f)
        t = std::min(t, (1.0f - cy) / dy);
    if (dy < -1e-6f)
        t = std::min(t, -cy / dy);
    return {cx + dx * t, cy + dy * t};
}

}  // namespace

// Only neighbours with the same texture share a draw; textures in the order font, font, white,
// font give three draws. Merging the last one as well would change what covers what.
void WidgetBatcher::Triangle(UiBatch& out, const UiTexture& texture, const UiVertex& a,
                             const UiVertex& b, const UiVertex& c) {
    if (out.draws.empty() || !(out.draws.back().texture == texture)) {
        out.draws.push_back({texture, out.vertices.size(), 0});
    }
    out.vertices.push_back(a);
    out.vertices.push_back(b);
    out.vertices.push_back(c);
    out.draws.back().count += 3;
}

void WidgetBatcher::AddGraphic(Graphic& graphic, const Rect& clip, bool worldSpace, UiBatch& out) {
    RectTransform* rt = graphic.rectTransform();
    if (rt == nullptr)
        return;
    Color color = graphic.color();
    color.a = graphic.inheritedAlpha();
    if (const auto tint = tints_.find(&graphic); tint != tints_.end())
        color = color * tint->second;
    // The test comes after the tint, so a widget tinted to nothing is dropped too, and isn't
    // counted as a graphic.
    if (color.a <= 0.001f)
        return;
    Frame frame{rt->rect(), rt->localToWorldMatrix()};
    auto vertex = [&](float fx, float fy, float u, float v, const Color& c) {
        return UiVertex{frame.At(fx, fy), u, v, c, clip};
    };
    // Both triangles run clockwise with y up, and the radial fan below keeps the same winding.
    auto quad = [&](const UiTexture& tex, float fx0, float fy0, float fx1, float fy1, float u0,
                    float v0, float u1, float v1, const Color& c) {
        const UiVertex bl = vertex(fx0, fy0, u0, v0, c);
        const UiVertex tl = vertex(fx0, fy1, u0, v1, c);
        const UiVertex tr = vertex(fx1, fy1, u1, v1, c);
        const UiVertex br = vertex(fx1, fy0, u1, v0, c);
        Triangle(out, tex, bl, tl, tr);
        Triangle(out, tex, bl, tr, br);
    };

    if (auto* text = dynamic_cast<Text*>(&graphic)) {
        if (text->text().empty())
            return;
        TextLayoutInput in;
        in.runs = text->runs();
        in.fontSize = text->fontSize();
        in.bold =
            text->fontStyle() == FontStyle::Bold || text->fontStyle() == FontStyle::BoldAndItalic;
        in.color = color;
        in.alignment = text->alignment();
        in.lineSpacing = text->lineSpacing() > 0 ? text->lineSpacing() : 1.0f;
        in.width = frame.local.width;
        in.height = frame.local.height;
        in.bestFit = text->resizeTextForBestFit();
        // On screen, the length of the bottom edge after the transform gives the scale: a width of
        // 100 shown 150 long makes 1.5, so size 14 is fetched at 21 pixels. World canvases keep
        // the default.
        if (!worldSpace && frame.local.width > 0) {
            const Vector3 a = frame.At(0, 0);
            const Vector3 b = frame.At(1, 0);
            in.pixelsPerUnit = (b - a).magnitude() / frame.local.width;
        }
        const TextLayoutResult laid = TextLayout::Lay(atlas_, in);
        const UiTexture font{UiTexture::Kind::Font, {}};
        // Converts units to the fractions `quad` expects; text that runs over gives values beyond
        // 1, such as 120 in a width of 100 giving 1.2.
        const float w = frame.local.width != 0 ? frame.local.width : 1.0f;
        const float h = frame.local.height != 0 ? frame.local.height : 1.0f;
        for (const TextQuad& q : laid.quads) {
            quad(font, q.x0 / w, q.y0 / h, q.x1 / w, q.y1 / h, q.u0, q.v0, q.u1, q.v1, q.color);
        }
        ++out.graphics;
        return;
    }
    if (auto* raw = dynamic_cast<RawImage*>(&graphic)) {
        const Rect& uv = raw->uvRect();
        const UiTexture tex =
            raw->texture().empty() ? UiTexture{} : UiTexture{UiTexture::Kind::Raw, raw->texture()};
        quad(tex, 0, 0, 1, 1, uv.xMin(), uv.yMin(), uv.xMax(), uv.yMax(), color);
        ++out.graphics;
        return;
    }
    auto* image = dynamic_cast<Image*>(&graphic);
    if (image == nullptr)
        return;
    const UiTexture tex =
        image->sprite() ? UiTexture{UiTexture::Kind::Sprite, image->sprite().name} : UiTexture{};
    float fx0 = 0, fy0 = 0, fx1 = 1, fy1 = 1;
    const Vector2 native = image->sprite().size;
    // Shrinks the longer direction and centres the picture. A 100 by 50 sprite in a 200 by 50
    // rectangle has `want` 2 and `have` 4, so `f` is 0.5 and the picture spans 0.25 to 0.75
    // across.
    if (image->preserveAspect() && native.x > 0 && native.y > 0 && frame.local.width > 0 &&
        frame.local.height > 0) {
        const float want = native.x / native.y;
        const float have = frame.local.width / frame.local.height;
        if (have > want) {
            const float f = want / have;
            fx0 = (1 - f) * 0.5f;
            fx1 = 1 - fx0;
        } else {
            const float f = have / want;
            fy0 = (1 - f) * 0.5f;
            fy1 = 1 - fy0;
        }
    }
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    const float fill = image->fillAmount();
    if (image->type() != ImageType::Filled || fill >= 1.0f) {
        quad(tex, fx0, fy0, fx1, fy1, 0, 0, 1, 1, color);
        ++out.graphics;
        return;
    }
    if (fill <= 0.0f)
        return;
    const int origin = image->fillOrigin();
    switch (image->fillMethod()) {
        case FillMethod::Horizontal: {
            // The same share cuts both position and texture, so the picture is uncovered, not
            // squeezed. A fill of 0.3 from the right gives 0.7 to 1; in a picture spanning 0.25 to
            // 0.75 it starts at 0.6.
            const bool fromRight = origin == 1;
            const float a = fromRight ? 1 - fill : 0;
            const float b = fromRight ? 1 : fill;
            quad(tex, lerp(fx0, fx1, a), fy0, lerp(fx0, fx1, b), fy1, a, 0, b, 1, color);
            break;
        }
        case FillMethod::Vertical: {
            const bool fromTop = origin == 1;
            const float a = fromTop ? 1 - fill : 0;
            const float b = fromTop ? 1 : fill;
            quad(tex, fx0, lerp(fy0, fy1, a), fx1, lerp(fy0, fy1, b), 0, a, 1, b, color);
            break;
        }
        default: {
            // A fan from the centre (360), an edge's middle (180) or a corner
            // (90), sweeping the filled share from the origin's side.
            float cx = 0.5f, cy = 0.5f, start = 0, range = 2 * kPi;
            if (image->fillMethod() == FillMethod::Radial360) {
                // Origins 0 to 3 start at the bottom, right, top and left; other values are
                // clamped to the nearest.
                static constexpr std::array<float, 4> kStart = {-kPi / 2, 0, kPi / 2, kPi};
                start = kStart[static_cast<std::size_t>(std::clamp(origin, 0, 3))];
            } else if (image->fillMethod() == FillMethod::Radial180) {
                // Pivot and start angle for the bottom, left, top and right edge. From the bottom,
                // a clockwise sweep goes from kPi (left) over the top to 0 (right).
                static constexpr std::array<std::tuple<float, float, float>, 4> kEdge = {
                    {{0.5f, 0, kPi}, {0, 0.5f, kPi / 2}, {0.5f, 1, 0}, {1, 0.5f, -kPi / 2}}};
                std::tie(cx, cy, start) = kEdge[static_cast<std::size_t>(std::clamp(origin, 0, 3))];
                range = kPi;
            } else {
                // Corners in the order lower left, upper left, upper right, lower right. Each
                // start angle lies along the side where a clockwise sweep enters the square.
                static constexpr std::array<std::tuple<float, float, float>, 4> kCorner = {
                    {{0, 0, kPi / 2}, {0, 1, 0}, {1, 1, -kPi / 2}, {1, 0, kPi}}};
                std::tie(cx, cy, start) =
                    kCorner[static_cast<std::size_t>(std::clamp(origin, 0, 3))];
                range = kPi / 2;
            }
            // Angles grow counterclockwise, so a clockwise sweep is negative. At the lower left
            // corner with half fill, clockwise runs from 90 to 45 degrees and counterclockwise
            // from 0 to 45.
            const float sweep = range * fill * (image->fillClockwise() ? -1.0f : 1.0f);
            // `start` is where a clockwise sweep of a corner or an edge begins;
            // the other way round begins at the far side.
            if (image->fillMethod() != FillMethod::Radial360 && !image->fillClockwise())
                start -= range;
            // A full turn takes 48 steps. Radial360 at 0.3 needs 14.4, rounded up to 15; a tiny
            // share still gets 2.
            const int steps =
                std::max(2, static_cast<int>(std::ceil(48 * std::fabs(sweep) / (2 * kPi))));
            // The boundary point serves as texture coordinate as it is, and as position once
            // fitted into the aspect-corrected area, so the picture stays still while the fill
            // changes.
            auto point = [&](float angle) {
                const auto [bx, by] = Boundary(cx, cy, angle);
                return vertex(lerp(fx0, fx1, bx), lerp(fy0, fy1, by), bx, by, color);
            };
            const UiVertex centre = vertex(lerp(fx0, fx1, cx), lerp(fy0, fy1, cy), cx, cy, color);
            UiVertex last = point(start);
            for (int i = 1; i <= steps; ++i) {
                const UiVertex next = point(start + sweep * static_cast<float>(i) / steps);
                if (sweep < 0)
                    Triangle(out, tex, centre, last, next);
                else
                    Triangle(out, tex, centre, next, last);
                last = next;
            }
            break;
        }
    }
    ++out.graphics;
}

// Draws an object's own graphics before its children, and siblings in order, so children cover
// parents and later siblings cover earlier ones. An inactive object ends the walk for its whole
// subtree.
void WidgetBatcher::Walk(GameObject& object, Canvas& root, const Rect& clip, UiBatch& out) {
    if (!object.activeInHierarchy())
        return;
    // The starting canvas passes the same test, so without this check the walk would stop at once.
    if (&object != &root.gameObject()) {
        if (Canvas* nested = object.GetComponent<Canvas>();
            nested != nullptr && nested->isActiveAndEnabled() && SortsOnItsOwn(*nested))
            return;  // drawn as a canvas of its own
    }
    const bool worldSpace = root.renderMode() == RenderMode::WorldSpace;
    for (int i = 0; i < object.componentCount(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(object.componentAt(i));
        if (graphic != nullptr && graphic->isActiveAndEnabled())
            AddGraphic(*graphic, clip, worldSpace, out);
    }
    // The mask narrows the clip for the children only, not for graphics on the object itself.
    // Nested masks add up, since each one is cut with the clip handed down.
    Rect inner = clip;
    if (RectMask2D* mask = object.GetComponent<RectMask2D>();
        mask != nullptr && mask->isActiveAndEnabled() && !worldSpace) {
        if (auto* rt = dynamic_cast<RectTransform*>(&object.transform()))
            inner = Intersect(clip, ScreenBounds(*rt));
    }
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        Walk(t.GetChild(i)->gameObject(), root, inner, out);
}

UiBatch WidgetBatcher::CollectCanvas(Canvas& canvas) {
    UiBatch batch;
    batch.worldSpace = canvas.rootCanvas().renderMode() == RenderMode::WorldSpace;
    batch.sortingOrder = canvas.effectiveSortingOrder();
    const Rect none = Rect::MinMaxRect(-kNoClip, -kNoClip, kNoClip, kNoClip);
    // A disabled widget component leaves its graphic untinted, as it was
    // before it was operated.
    tints_.clear();
    // If several widgets target one graphic, the last one's tint wins.
    for (const Selectable* widget : canvas.gameObject().GetComponentsInChildren<Selectable>()) {
        if (widget->isActiveAndEnabled() && widget->targetGraphic() != nullptr)
            tints_[widget->targetGraphic()] = widget->currentTint();
    }
    Walk(canvas.gameObject(), canvas, none, batch);
    // The keys are plain pointers to graphics, so none are kept once the canvas is done.
    tints_.clear();
    return batch;
}

std::vector<UiBatch> WidgetBatcher::Collect(World& world) {
    World::Scope scope(world);
    std::vector<UiBatch> screen;
    std::vector<UiBatch> inWorld;
    for (Canvas* canvas : world.FindComponents<Canvas>()) {
        if (!canvas->isActiveAndEnabled() || !SortsOnItsOwn(*canvas))
            continue;
        UiBatch batch = CollectCanvas(*canvas);
        (batch.worldSpace ? inWorld : screen).push_back(std::move(batch));
    }
    // Canvases of equal order keep the order they were found in: orders 1, 0, 1 become 0, then the
    // first 1, then the second. World batches follow unsorted.
    std::stable_sort(screen.begin(), screen.end(), [](const UiBatch& a, const UiBatch& b) {
        return a.sortingOrder < b.sortingOrder;
    });
    for (UiBatch& b : inWorld)
        screen.push_back(std::move(b));
    return screen;
}

}  // namespace sk
