#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/GameObject.h"  // before Transform.h: the engine headers include each other
#include "platform/engine/Transform.h"

namespace sk {

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

// The transform of a widget: a rectangle anchored in its parent's rectangle.
// Rotation and scale are the transform's own. The local position is the truth:
// anchoredPosition is read from it, so moving the transform directly (or a
// tween of the world position) shows in anchoredPosition. Changing a rectangle
// keeps the anchored positions of the widgets below it, as layouts expect.
class RectTransform : public Transform {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other);
    ~RectTransform() override;

    // A new active object with a rectangle, under `parent` (keeping local values).
    static RectTransform& Create(std::string name, Transform* parent = nullptr);

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 value);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    // Distances of the lower left and upper right corners from their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // The rectangle in this object's space (the pivot is the origin).
    Rect rect() const;
    // The parent's rectangle, or an empty one at the origin without a rectangle parent.
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;
    // Corners in this object's space and in world space: bottom left, top left,
    // top right, bottom right.
    std::array<Vector3, 4> localCorners() const;
    std::array<Vector3, 4> worldCorners() const;
    // For screen-space canvases world x and y are screen pixels.
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // A screen point in this rectangle's space (rotation and scale undone).
    Vector2 ScreenToLocal(Vector2 screenPoint) const;

    // Makes the size along `axis` equal to `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors to one edge of the parent, `inset` from it, with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    std::unique_ptr<Component> Clone() const override;

private:
    using Snapshot = std::vector<std::pair<RectTransform*, Vector2>>;
    void SnapshotChildren(Snapshot& out) const;
    static void Restore(const Snapshot& snapshot);
    // Sets the rectangle, keeping the anchored positions of this widget and those below.
    void Reshape(Vector2 min, Vector2 max, Vector2 pivot, Vector2 size);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace sk
