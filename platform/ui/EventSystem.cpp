/*
 * Turns touches, mouse input and direct calls into widget events. At frame start it fits root
 * canvases, runs layouts, releases targets that went inactive, then feeds input to PointerDown,
 * PointerMove, PointerUp and Scroll. pointers_ holds an entry for a pressed pointer from press to
 * release, and held_ remembers which components took its press and drag, so they can be told of
 * the end even once inactive. Handlers may call back in or destroy widgets, so much of the code
 * copies state out first or looks it up again.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <tuple>

#include "platform/device/InputState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace sk {
namespace {

struct Candidate {
    WidgetHit hit;
    int canvasSeq = 0;
    int drawIndex = 0;
};

// Masks on the object itself count too, and each enabled one up to and including stopAt must
// contain the point. A null stopAt goes on to the top of the hierarchy, so masks outside a nested
// canvas clip its widgets as well.
bool InsideMasks(const GameObject& object, Vector2 point, const Transform* stopAt) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        for (RectMask2D* m : t->gameObject().GetComponents<RectMask2D>()) {
            if (!m->enabled()) {
                continue;
            }
            const auto* rt = dynamic_cast<const RectTransform*>(t);
            if (rt != nullptr && !rt->ContainsScreenPoint(point)) {
                return false;
            }
        }
        if (t == stopAt) {
            break;
        }
    }
    return true;
}

// Walks a canvas tree in drawing order; nested canvases that sort on their own
// are visited as their own roots.
void Walk(Transform& t, Canvas& root, int seq, int& index, Vector2 point,
          std::vector<Candidate>& out) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) {
        return;
    }
    // An overriding canvas gets its own walk from RaycastAll, so entering it here would report its
    // graphics twice. A nested canvas that does not override is walked as part of this root, and a
    // disabled one drops out of this walk with its subtree.
    if (Canvas* c = go.GetComponent<Canvas>(); c != nullptr && c != &root) {
        if (!c->enabled() || c->overrideSorting()) {
            return;
        }
    }
    for (Graphic* g : go.GetComponents<Graphic>()) {
        // Counted before the filters, so the index is the graphic's place in drawing order even
        // when earlier ones cannot be hit.
        const int drawIndex = index++;
        if (!g->isActiveAndEnabled() || !g->raycastTarget()) {
            continue;
        }
        RectTransform* rt = g->rectTransform();
        if (rt == nullptr || !rt->ContainsScreenPoint(point)) {
            continue;
        }
        if (!CanvasGroup::InheritedBlocksRaycasts(go) || !InsideMasks(go, point, nullptr)) {
            continue;
        }
        Candidate cand;
        cand.hit.graphic = Handle<Graphic>(g);
        cand.hit.gameObject = Handle<GameObject>(&go);
        cand.hit.sortingOrder = root.effectiveSortingOrder();
        cand.canvasSeq = seq;
        cand.drawIndex = drawIndex;
        out.push_back(std::move(cand));
    }
    // Children may be reparented by a handler later; copy the list now.
    const std::vector<Transform*> children = t.children();
    for (Transform* child : children) {
        Walk(*child, root, seq, index, point, out);
    }
}

// The active and enabled components of `object` that implement any of Is.
template <class... Is>
std::vector<Handle<Component>> HandlersOf(GameObject* object) {
    std::vector<Handle<Component>> out;
    if (object == nullptr || object->destroyed()) {
        return out;
    }
    for (int i = 0; i < object->componentCount(); ++i) {
        Component* c = object->componentAt(i);
        if (c != nullptr && !c->destroyed() && c->enabledActive() &&
            ((dynamic_cast<Is*>(c) != nullptr) || ...)) {
            out.emplace_back(c);
        }
    }
    return out;
}

// False as soon as one noted handler is gone or inactive, even if others on the object still live.
// An empty list passes the handler test, so callers check for that first.
bool StillThere(const GameObject* object, const std::vector<Handle<Component>>& handlers) {
    if (object == nullptr || object->destroyed() || !object->activeInHierarchy()) {
        return false;
    }
    return std::all_of(handlers.begin(), handlers.end(), [](const Handle<Component>& h) {
        const Component* c = h.Get();
        return c != nullptr && c->enabledActive();
    });
}

// Calls the handlers that took a press or drag even though they are now
// inactive: the event closes what they opened.
template <class I, class Fn>
void Deliver(const std::vector<Handle<Component>>& handlers, Fn&& fn) {
    for (const Handle<Component>& h : handlers) {
        if (I* handler = dynamic_cast<I*>(h.Get())) {
            fn(*handler);
        }
    }
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {
    // Looked up twice a frame: without their own lists each lookup walks every component.
    world_.IndexComponents<Canvas>();
    world_.IndexComponents<ContentSizeFitter>();
    world_.IndexComponents<LayoutGroup>();
    // Both hooks capture this, so the destructor has to remove them before the object goes away.
    frameHook_ = world_.AddHook(FramePhase::FrameStart, [this] { FrameStart(); });
    lateHook_ = world_.AddHook(FramePhase::AfterLateUpdate, [this] { UpdateCanvases(); });
}

EventSystem::~EventSystem() {
    world_.RemoveHook(frameHook_);
    world_.RemoveHook(lateHook_);
}

EventSystem& EventSystem::current() {
    return World::Current()->Service<EventSystem>();
}

void EventSystem::FrameStart() {
    // Layout comes first so that hit tests see current rectangles, and inactive targets are
    // released before new input is routed.
    UpdateCanvases();
    ReleaseInactiveTargets();
    if (feedFromInput_) {
        ProcessInput();
    }
}

void EventSystem::UpdateCanvases() {
    World::Scope scope(world_);
    const InputState& input = world_.input();
    for (Canvas* c : Object::FindObjectsOfType<Canvas>()) {
        // Nested canvases are left alone. Roots are fitted before the layouts run, so the layouts
        // start from the new screen size.
        if (c->isRootCanvas()) {
            c->FitScreen(input.screenWidth(), input.screenHeight());
        }
    }
    LayoutRebuilder::RebuildAll();
}

void EventSystem::ProcessInput() {
    World::Scope scope(world_);
    const InputState& input = world_.input();
    // While there are touches the mouse is not read at all, so a gesture reported both ways is not
    // handled twice.
    if (input.touchCount() > 0) {
        for (const Touch& touch : input.touches()) {
            switch (touch.phase) {
                case TouchPhase::Began:
                    PointerDown(touch.position, touch.fingerId);
                    break;
                case TouchPhase::Moved:
                    PointerMove(touch.position, touch.fingerId);
                    break;
                case TouchPhase::Stationary:
                    break;
                case TouchPhase::Ended:
                case TouchPhase::Canceled:
                    PointerUp(touch.position, touch.fingerId);
                    break;
            }
        }
        return;
    }
    if (!input.mousePresent()) {
        return;
    }
    const Vector2 pos = input.mousePosition();
    // A press sends no separate move, and the release is tested on its own, so a press and release
    // within one frame both arrive, in that order.
    if (input.GetMouseButtonDown(0)) {
        PointerDown(pos);
    } else if (input.GetMouseButton(0) && !(pos == lastMouse_)) {
        PointerMove(pos);
    }
    if (input.GetMouseButtonUp(0)) {
        PointerUp(pos);
    }
    if (input.mouseScrollDelta().sqrMagnitude() > 0.0f) {
        Scroll(pos, input.mouseScrollDelta());
    }
    lastMouse_ = pos;
}

std::vector<WidgetHit> EventSystem::RaycastAll(Vector2 position) {
    World::Scope scope(world_);
    std::vector<Candidate> found;
    int seq = 0;
    for (Canvas* c : Object::FindObjectsOfType<Canvas>()) {
        ++seq;
        if (!c->isRootCanvas() && !c->overrideSorting()) {
            continue;
        }
        if (c->renderMode() == RenderMode::WorldSpace) {
            continue;  // needs a camera ray; not routed
        }
        int index = 0;
        Walk(c->transform(), *c, seq, index, position, found);
    }
    // Front to back: highest sorting order first, then the canvas found later, then the graphic
    // drawn later. Within one canvas, draw index 5 comes before 2, so the first hit is the topmost
    // widget.
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        return std::tie(a.hit.sortingOrder, a.canvasSeq, a.drawIndex) >
               std::tie(b.hit.sortingOrder, b.canvasSeq, b.drawIndex);
    });
    std::vector<WidgetHit> out;
    out.reserve(found.size());
    for (auto& c : found) {
        out.push_back(std::move(c.hit));
    }
    return out;
}

GameObject* EventSystem::Raycast(Vector2 position) {
    auto hits = RaycastAll(position);
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    // A held pointer is tested where it was last seen, and the mouse also works unpressed. Another
    // pointer that is not down has no known position, so the answer is false.
    auto it = pointers_.find(pointerId);
    if (it != pointers_.end()) {
        return Raycast(it->second.position) != nullptr;
    }
    if (pointerId == PointerEventData::kMouse) {
        return Raycast(world_.input().mousePosition()) != nullptr;
    }
    return false;
}

bool EventSystem::IsPointerDown(int pointerId) const {
    return pointers_.count(pointerId) > 0;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // Selection changes asked for by OnDeselect or OnSelect are dropped while one is under way,
    // which prevents endless recursion. selected_ already holds the new object when those handlers
    // run.
    if (selecting_ || selected_.Get() == object) {
        return;
    }
    selecting_ = true;
    GameObject* old = selected_.Get();
    selected_ = Handle<GameObject>(object);
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

void EventSystem::ReleaseInactiveTargets() {
    World::Scope scope(world_);
    // The ids are copied because releasing erases entries from held_ and handlers may add or
    // remove more, which would upset a loop over the map.
    std::vector<int> ids;
    ids.reserve(held_.size());
    for (const auto& entry : held_) {
        ids.push_back(entry.first);
    }
    for (int id : ids) {
        ReleaseIfInactive(id);
    }
}

// Press and drag are judged apart, so a drag can go on after its press target vanished. Whatever
// is lost is taken out of held_ and the live event before any handler runs, so a nested call does
// not release it again.
void EventSystem::ReleaseIfInactive(int pointerId) {
    auto heldIt = held_.find(pointerId);
    auto it = pointers_.find(pointerId);
    if (heldIt == held_.end() || it == pointers_.end()) {
        return;
    }
    HeldTargets& held = heldIt->second;
    std::vector<Handle<Component>> pressGone;
    std::vector<Handle<Component>> dragGone;
    if (!held.press.empty() && !StillThere(it->second.pointerPress.Get(), held.press)) {
        pressGone = std::move(held.press);
        held.press.clear();
    }
    if (!held.drag.empty() && !StillThere(it->second.pointerDrag.Get(), held.drag)) {
        dragGone = std::move(held.drag);
        held.drag.clear();
    }
    if (held.press.empty() && held.drag.empty()) {
        held_.erase(heldIt);
    }
    if (pressGone.empty() && dragGone.empty()) {
        return;
    }
    // The handlers hear copies: they may end or restart this pointer.
    PointerEventData& live = it->second;
    PointerEventData upEvent = live;
    upEvent.delta = Vector2();
    upEvent.eligibleForClick = false;
    PointerEventData dragEvent = upEvent;
    // Read before the reset below clears dragging. A drag target whose drag never began hears no
    // end.
    const bool endDrag = !dragGone.empty() && live.dragging;
    if (!pressGone.empty()) {
        live.pointerPress.Reset();
        live.eligibleForClick = false;
    }
    if (!dragGone.empty()) {
        live.pointerDrag.Reset();
        live.dragging = false;
    }
    if (!pressGone.empty()) {
        Deliver<IPointerUpHandler>(pressGone,
                                   [&](IPointerUpHandler& h) { h.OnPointerUp(upEvent); });
    }
    if (endDrag) {
        Deliver<IEndDragHandler>(dragGone, [&](IEndDragHandler& h) { h.OnEndDrag(dragEvent); });
    }
}

void EventSystem::PointerDown(Vector2 position, int pointerId) {
    World::Scope scope(world_);
    ReleaseInactiveTargets();
    // A second press with the same id first ends the earlier one in full, so its handlers get
    // their release.
    if (pointers_.count(pointerId) > 0) {
        PointerUp(position, pointerId);
    }
    held_.erase(pointerId);
    PointerEventData& ev = pointers_[pointerId];
    ev = PointerEventData();
    ev.pointerId = pointerId;
    ev.position = position;
    ev.pressPosition = position;
    ev.eligibleForClick = true;
    ev.clickCount = 1;
    GameObject* over = Raycast(position);
    ev.pointerCurrentRaycast = Handle<GameObject>(over);

    // Pressing somewhere else ends the selection (an input field loses focus).
    GameObject* selectable = GetEventHandler<ISelectHandler>(over);
    if (selectable != selected_.Get()) {
        SetSelectedGameObject(nullptr);
    }

    // The handlers are noted before they run: one that hides its own widget on
    // the press still gets the release.
    HeldTargets held;
    GameObject* pressed = nullptr;
    // The press climbs from the hit object towards the root until Execute reports that a handler
    // took it, for example from a label to the button around it.
    for (Transform* t = over != nullptr ? &over->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        auto handlers = HandlersOf<IPointerDownHandler, IPointerUpHandler, IPointerClickHandler>(
            &t->gameObject());
        if (Execute<IPointerDownHandler>(&t->gameObject(),
                                         [&](IPointerDownHandler& h) { h.OnPointerDown(ev); })) {
            pressed = &t->gameObject();
            held.press = std::move(handlers);
            break;
        }
    }
    // Without a press handler, the click handler's object becomes the press target, so that
    // PointerUp can compare it with the one under the release.
    if (pressed == nullptr) {
        pressed = GetEventHandler<IPointerClickHandler>(over);
        held.press = HandlersOf<IPointerUpHandler, IPointerClickHandler>(pressed);
    }
    // A handler may have ended this pointer (ReleaseAll) or destroyed things.
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) {
        return;
    }
    PointerEventData& live = it->second;
    live.pointerPress = Handle<GameObject>(pressed);
    live.rawPointerPress = Handle<GameObject>(over);
    live.pointerDrag = Handle<GameObject>(GetEventHandler<IDragHandler>(over));
    held.drag = HandlersOf<IInitializePotentialDragHandler, IBeginDragHandler, IDragHandler,
                           IEndDragHandler>(live.pointerDrag.Get());
    if (!held.press.empty() || !held.drag.empty()) {
        held_[pointerId] = std::move(held);
    }
    // Lets the drag target adjust the event before any movement is judged; ColorPicker turns
    // useDragThreshold off here.
    if (GameObject* drag = live.pointerDrag.Get()) {
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(live); });
    }
}

void EventSystem::ProcessMove(PointerEventData& ev, Vector2 position) {
    ev.delta = position - ev.position;
    ev.position = position;
    GameObject* drag = ev.pointerDrag.Get();
    if (drag == nullptr) {
        return;
    }
    const float threshold = ev.useDragThreshold ? dragThreshold_ : 0.0f;
    // Lengths are compared squared: with a threshold of 10, a move of (6, 8) gives 100 >= 100 and
    // starts the drag. With the threshold off the limit is 0, which even no movement would meet,
    // hence the extra test against the press position.
    if (!ev.dragging && (position - ev.pressPosition).sqrMagnitude() >= threshold * threshold &&
        (ev.useDragThreshold || !(position == ev.pressPosition))) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(ev); });
        ev.dragging = true;
    }
    if (!ev.dragging) {
        return;
    }
    // Dragging something other than what was pressed cancels the press (a
    // button inside a scrolling list).
    if (GameObject* press = ev.pointerPress.Get(); press != nullptr && press != drag) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(ev); });
        ev.eligibleForClick = false;
        ev.pointerPress.Reset();
        if (auto held = held_.find(ev.pointerId); held != held_.end()) {
            // If these stayed noted, the next ReleaseIfInactive would find no press object and
            // send them a second OnPointerUp.
            held->second.press.clear();
        }
    }
    // Read again, since the handlers above may have destroyed the drag target.
    if ((drag = ev.pointerDrag.Get()) != nullptr) {
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(ev); });
    }
}

void EventSystem::PointerMove(Vector2 position, int pointerId) {
    World::Scope scope(world_);
    ReleaseInactiveTargets();
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) {
        return;
    }
    ProcessMove(it->second, position);
}

void EventSystem::PointerUp(Vector2 position, int pointerId) {
    World::Scope scope(world_);
    ReleaseInactiveTargets();
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) {
        return;
    }
    // A release away from the last known position counts as a move first, so a drag gets its final
    // step, or even its start, before it ends.
    if (!(position == it->second.position)) {
        ProcessMove(it->second, position);
    }
    // The event is copied and both entries are erased before the release handlers run, so within
    // them the pointer no longer counts as down and a new press with the same id can begin.
    PointerEventData ev = it->second;
    pointers_.erase(it);
    held_.erase(pointerId);
    ev.delta = Vector2();
    GameObject* over = Raycast(position);
    ev.pointerCurrentRaycast = Handle<GameObject>(over);
    GameObject* press = ev.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(ev); });
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
    press = ev.pointerPress.Get();
    // A click needs the release to be over the same click handler that was pressed. press was read
    // again because OnPointerUp may have destroyed it, and it is null if a drag cancelled the
    // press.
    if (press != nullptr && press == clickHandler && ev.eligibleForClick) {
        Execute<IPointerClickHandler>(press,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(ev); });
    }
    if (GameObject* drag = ev.pointerDrag.Get(); drag != nullptr && ev.dragging) {
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(ev); });
    }
}

void EventSystem::Click(Vector2 position, int pointerId) {
    PointerDown(position, pointerId);
    PointerUp(position, pointerId);
}

void EventSystem::Scroll(Vector2 position, Vector2 delta) {
    World::Scope scope(world_);
    // Scrolling uses a temporary event and leaves pointers_ alone, so it needs no press.
    PointerEventData ev;
    ev.position = position;
    ev.scrollDelta = delta;
    GameObject* over = Raycast(position);
    ev.pointerCurrentRaycast = Handle<GameObject>(over);
    Execute<IScrollHandler>(GetEventHandler<IScrollHandler>(over),
                            [&](IScrollHandler& h) { h.OnScroll(ev); });
}

void EventSystem::ReleaseAll() {
    World::Scope scope(world_);
    // The map is emptied first so that handlers see no pointer down. If one of PointerDown's
    // handlers called this, PointerDown then finds its entry gone and stops. No click follows, but
    // a running drag still gets its end.
    auto pointers = std::move(pointers_);
    pointers_.clear();
    held_.clear();
    for (auto& entry : pointers) {
        auto& ev = entry.second;  // not a structured binding: clang 14 cannot capture one
        ev.eligibleForClick = false;
        Execute<IPointerUpHandler>(ev.pointerPress.Get(),
                                   [&](IPointerUpHandler& h) { h.OnPointerUp(ev); });
        if (ev.dragging) {
            Execute<IEndDragHandler>(ev.pointerDrag.Get(),
                                     [&](IEndDragHandler& h) { h.OnEndDrag(ev); });
        }
    }
}

}  // namespace sk
