#pragma once

#include "platform/base/Vector2.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace sk {

// One pointer (the mouse or a finger) as the event system sees it. The mouse
// is pointer -1; fingers use their finger id.
struct PointerEventData {
    static constexpr int kMouse = -1;

    int pointerId = kMouse;
    Vector2 position;
    // Movement since the previous event of this pointer.
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    // The object under the pointer when the event was made.
    Handle<GameObject> pointerCurrentRaycast;
    // The object that received the press (or would receive the click).
    Handle<GameObject> pointerPress;
    // The object that was hit by the press, whether it handled it or not.
    Handle<GameObject> rawPointerPress;
    Handle<GameObject> pointerDrag;
    bool eligibleForClick = false;
    bool dragging = false;
    // A drag begins only after the pointer moved the event system's threshold.
    bool useDragThreshold = true;
    int clickCount = 0;
    // A handler may mark the event as used.
    bool used = false;
    void Use() { used = true; }
};

// Interfaces a component implements to receive pointer events. A handler on a
// parent receives the events of its children that have none of their own.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};
// Down and up on the same object, with no drag to another object in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& event) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace sk
