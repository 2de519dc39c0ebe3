/*
 * Places a widget's rectangle relative to its parent's and converts between anchored, local, world
 * and screen coordinates. No rectangle is cached: rect() asks the parent for its own on each call,
 * up to the first ancestor without one. The local position is what is stored, and
 * anchoredPosition() subtracts the anchor reference from it. The setters for anchors, pivot and
 * size therefore go through Reshape, which rewrites local positions so that the anchored ones
 * survive.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectMath.h"

namespace sk {
namespace {

// Compares without tolerance, so even a tiny change of size counts as a change in Reshape.
bool ExactlyEqual(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

}  // namespace

// The copy starts detached (the engine parents it); only the pose and the rectangle are copied.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_) {
    SetLocalPosition(other.localPosition());
    SetLocalRotation(other.localRotation());
    SetLocalScale(other.localScale());
}

RectTransform::~RectTransform() = default;

RectTransform& RectTransform::Create(std::string name, Transform* parent) {
    GameObject& go = GameObject::Create(std::move(name));
    auto& rt = go.AddComponent<RectTransform>();
    if (parent != nullptr) {
        rt.SetParent(parent, false);
    }
    return rt;
}

std::unique_ptr<Component> RectTransform::Clone() const {
    return std::make_unique<RectTransform>(*this);
}

// Null both without a parent and under a plain Transform.
RectTransform* RectTransform::parentRectTransform() const {
    return dynamic_cast<RectTransform*>(parent());
}

Rect RectTransform::parentRect() const {
    if (const RectTransform* p = parentRectTransform()) {
        return p->rect();
    }
    return Rect();
}

Rect RectTransform::rect() const {
    return RectMath::LocalRect(parentRect(), anchorMin_, anchorMax_, pivot_, sizeDelta_);
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 lp = localPosition();
    return Vector2(lp.x, lp.y) -
           RectMath::AnchorReference(parentRect(), anchorMin_, anchorMax_, pivot_);
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    const Vector2 p =
        RectMath::AnchorReference(parentRect(), anchorMin_, anchorMax_, pivot_) + value;
    // The anchors say nothing about depth, so z is carried over.
    SetLocalPosition(Vector3(p.x, p.y, localPosition().z));
}

// Stops at a child without a rectangle: widgets below it see an empty parent rectangle, so a
// change up here cannot shift their anchor reference.
void RectTransform::SnapshotChildren(Snapshot& out) const {
    for (Transform* child : children()) {
        if (auto* rt = dynamic_cast<RectTransform*>(child)) {
            out.emplace_back(rt, rt->anchoredPosition());
            rt->SnapshotChildren(out);
        }
    }
}

void RectTransform::Restore(const Snapshot& snapshot) {
    for (const auto& [rt, ap] : snapshot) {
        rt->SetAnchoredPosition(ap);
    }
}

void RectTransform::Reshape(Vector2 min, Vector2 max, Vector2 pivot, Vector2 size) {
    // Layouts set the same values every frame; skip the work when nothing moves.
    if (ExactlyEqual(min, anchorMin_) && ExactlyEqual(max, anchorMax_) &&
        ExactlyEqual(pivot, pivot_) && ExactlyEqual(size, sizeDelta_)) {
        return;
    }
    // Both readings must come before the fields change, because anchoredPosition() is computed
    // from the current anchors, pivot and parent rectangle.
    const Vector2 own = anchoredPosition();
    Snapshot below;
    SnapshotChildren(below);
    anchorMin_ = min;
    anchorMax_ = max;
    pivot_ = pivot;
    sizeDelta_ = size;
    SetAnchoredPosition(own);
    // Deeper widgets need this too: a stretched child's rectangle changes with this one, which
    // moves the reference of its own children.
    Restore(below);
}

void RectTransform::SetAnchorMin(Vector2 value) {
    Reshape(value, anchorMax_, pivot_, sizeDelta_);
}

void RectTransform::SetAnchorMax(Vector2 value) {
    Reshape(anchorMin_, value, pivot_, sizeDelta_);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Reshape(min, max, pivot_, sizeDelta_);
}

void RectTransform::SetPivot(Vector2 value) {
    Reshape(anchorMin_, anchorMax_, value, sizeDelta_);
}

void RectTransform::SetSizeDelta(Vector2 value) {
    Reshape(anchorMin_, anchorMax_, pivot_, value);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}

// Moves the lower left corner and leaves the upper right one in place. With pivot 0.5, size delta
// 100 and anchored position 0, offsetMin is -50; setting -30 gives offset 20, size delta 80 and
// position 10, so offsetMax is still 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - offsetMin();
    const Vector2 ap = anchoredPosition();
    Reshape(anchorMin_, anchorMax_, pivot_, sizeDelta_ - offset);
    SetAnchoredPosition(ap + Vector2::Scale(offset, Vector2::one - pivot_));
}

// Mirror of SetOffsetMin: the size grows by the offset, and the pivot's share of it moves the
// position so that offsetMin stays.
void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - offsetMax();
    const Vector2 ap = anchoredPosition();
    Reshape(anchorMin_, anchorMax_, pivot_, sizeDelta_ + offset);
    SetAnchoredPosition(ap + Vector2::Scale(offset, pivot_));
}

std::array<Vector3, 4> RectTransform::localCorners() const {
    const auto c = RectMath::Corners(rect());
    return {Vector3(c[0].x, c[0].y, 0), Vector3(c[1].x, c[1].y, 0), Vector3(c[2].x, c[2].y, 0),
            Vector3(c[3].x, c[3].y, 0)};
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
    auto corners = localCorners();
    for (auto& c : corners) {
        c = TransformPoint(c);
    }
    return corners;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const auto w = worldCorners();
    return RectMath::QuadContains({Vector2(w[0].x, w[0].y), Vector2(w[1].x, w[1].y),
                                   Vector2(w[2].x, w[2].y), Vector2(w[3].x, w[3].y)},
                                  screenPoint);
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    // Screen-space widgets lie in a plane of constant z; undo the transform there.
    const Vector3 origin = TransformPoint(Vector3(0, 0, 0));
    // The images of the two unit axes form a 2x2 matrix, inverted below by Cramer's rule. With
    // scale 2 and the origin at (100, 100), det is 4 and the point (110, 100) gives x = 10 * 2 / 4
    // = 5. A zero scale makes det 0, and the result is then (0, 0).
    const Vector3 ex = TransformPoint(Vector3(1, 0, 0)) - origin;
    const Vector3 ey = TransformPoint(Vector3(0, 1, 0)) - origin;
    const float det = ex.x * ey.y - ex.y * ey.x;
    if (det == 0.0f) {
        return Vector2();
    }
    const float dx = screenPoint.x - origin.x;
    const float dy = screenPoint.y - origin.y;
    return Vector2((dx * ey.y - dy * ey.x) / det, (ex.x * dy - ex.y * dx) / det);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    const Vector2 parentSize = parentRect().size();
    Vector2 sd = sizeDelta_;
    // The anchors already span part of the parent, and the size delta adds the rest. In a parent
    // 400 wide with anchors 0 and 1, a size of 300 needs -100.
    sd[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool fromMax = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = fromMax ? 1.0f : 0.0f;
    Vector2 amin = anchorMin_;
    Vector2 amax = anchorMax_;
    amin[axis] = anchor;
    amax[axis] = anchor;
    Vector2 sd = sizeDelta_;
    sd[axis] = size;
    Reshape(amin, amax, pivot_, sd);
    Vector2 ap = anchoredPosition();
    // Reshape kept both components, so only this axis is replaced. Right edge, inset 10, size 40,
    // pivot 0.5 gives -10 - 20 = -30, which puts the right side at -10.
    ap[axis] = fromMax ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    SetAnchoredPosition(ap);
}

}  // namespace sk
