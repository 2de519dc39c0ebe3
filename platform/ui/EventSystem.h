#pragma once

#include <map>
#include <vector>

#include "platform/base/Vector2.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"

namespace sk {

class World;
class Graphic;
class Canvas;

struct WidgetHit {
    Handle<Graphic> graphic;
    Handle<GameObject> gameObject;
    int sortingOrder = 0;
};

// Routes pointers to widgets, one per world (world.Service<EventSystem>()).
// Every frame, at its start, it fits the root canvases to the screen, runs the
// layouts and feeds the mouse and the touches of the world's input; tests may
// also call PointerDown / PointerMove / PointerUp directly. The target is the
// topmost raycast-target graphic under the pointer: higher canvas sorting order
// first, then later in the hierarchy (later siblings and children on top).
// Inactive objects, disabled graphics, graphics under a canvas group that does
// not block raycasts and points outside a RectMask2D are passed through.
// A widget that goes inactive while a pointer holds it (its object or a parent
// deactivated, its handler disabled) can hear no lift, so the event system
// ends that press itself: at the next frame or pointer event the widget gets
// the pointer-up (and the end of a drag under way) once, and the later lift
// sends it nothing.
class EventSystem {
public:
    explicit EventSystem(World& world);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The service of the current world.
    static EventSystem& current();

    void PointerDown(Vector2 position, int pointerId = PointerEventData::kMouse);
    void PointerMove(Vector2 position, int pointerId = PointerEventData::kMouse);
    void PointerUp(Vector2 position, int pointerId = PointerEventData::kMouse);
    // Down and up at the same point.
    void Click(Vector2 position, int pointerId = PointerEventData::kMouse);
    void Scroll(Vector2 position, Vector2 delta);
    // Ends every pointer without clicks (focus lost).
    void ReleaseAll();

    // Widgets under a screen point, topmost first.
    std::vector<WidgetHit> RaycastAll(Vector2 position);
    GameObject* Raycast(Vector2 position);
    // Whether the pointer is down on, or the mouse is over, a widget.
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMouse);
    bool IsPointerDown(int pointerId = PointerEventData::kMouse) const;

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object);

    // Distance in pixels a pressed pointer moves before a drag begins.
    float pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float pixels) { dragThreshold_ = pixels; }
    // Whether the world's input is read every frame (on by default).
    bool feedFromInput() const { return feedFromInput_; }
    void SetFeedFromInput(bool value) { feedFromInput_ = value; }

    // Fits the root canvases to the screen and runs the layouts.
    void UpdateCanvases();
    // Reads the world's mouse and touches for this frame.
    void ProcessInput();
    // Ends the presses and drags of widgets that went inactive or disabled
    // while held (run every frame and before each pointer event).
    void ReleaseInactiveTargets();

    // Calls `fn` on every active and enabled component of `object` that
    // implements I; false when there is none.
    template <class I, class Fn>
    static bool Execute(GameObject* object, Fn&& fn);
    // The object, from `object` up its parents, with a handler of I.
    template <class I>
    static GameObject* GetEventHandler(GameObject* object);

private:
    // The handlers that took a pointer's press and its drag: the widget is
    // still there while its object is active and all of them are enabled.
    struct HeldTargets {
        std::vector<Handle<Component>> press;
        std::vector<Handle<Component>> drag;
    };

    void FrameStart();
    void ProcessMove(PointerEventData& ev, Vector2 position);
    void ReleaseIfInactive(int pointerId);

    World& world_;
    int frameHook_ = 0;
    int lateHook_ = 0;
    std::map<int, PointerEventData> pointers_;
    std::map<int, HeldTargets> held_;
    Handle<GameObject> selected_;
    Vector2 lastMouse_;
    float dragThreshold_ = 10.0f;
    bool feedFromInput_ = true;
    bool selecting_ = false;
};

template <class I, class Fn>
bool EventSystem::Execute(GameObject* object, Fn&& fn) {
    if (object == nullptr || object->destroyed() || !object->activeInHierarchy()) {
        return false;
    }
    Handle<GameObject> guard(object);
    bool handled = false;
    for (int i = 0; guard && i < object->componentCount(); ++i) {
        Component* c = object->componentAt(i);
        if (c == nullptr || c->destroyed() || !c->enabledActive()) {
            continue;
        }
        if (I* h = dynamic_cast<I*>(c)) {
            fn(*h);
            handled = true;
        }
    }
    return handled;
}

template <class I>
GameObject* EventSystem::GetEventHandler(GameObject* object) {
    for (Transform* t = object != nullptr ? &object->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        GameObject& go = t->gameObject();
        for (int i = 0; i < go.componentCount(); ++i) {
            Component* c = go.componentAt(i);
            if (c != nullptr && !c->destroyed() && c->enabledActive() &&
                dynamic_cast<I*>(c) != nullptr) {
                return &go;
            }
        }
    }
    return nullptr;
}

}  // namespace sk
