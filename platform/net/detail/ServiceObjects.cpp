/*
 * Validates and applies what room members do with networked objects: creating, destroying, owning,
 * calling and streaming them. An object is stored under its first view id, and the room's view
 * table leads from a view id to that main id and the current owner. Handlers look up the room,
 * check limits and control, change the room, and then send the result to other members. The
 * tables, byte count and buffered calls they leave behind are what a later joiner is sent, so
 * these must change together.
 */
#include "platform/net/detail/ServiceState.h"

#include <algorithm>

namespace sk {

using namespace roomservice;

// Takes the object out of the view table, the call buffer and the byte count, and does nothing for
// an unknown id. It sends no message; callers broadcast the destruction themselves.
void RoomService::Impl::RemoveObject(Room& room, std::int32_t mainView) {
    auto it = room.objects.find(mainView);
    if (it == room.objects.end()) {
        return;
    }
    // Copied out because the ids are needed after their view records go, and a set makes the test
    // per buffered call quick.
    std::set<std::int32_t> ids(it->second.event.viewIds.begin(), it->second.event.viewIds.end());
    for (std::int32_t id : ids) {
        room.views.erase(id);
    }
    room.buffered.DropIf([&](const auto& call) { return ids.count(call.viewId) > 0; });
    room.objectBytes -= it->second.bytes;
    room.objects.erase(it);
}

// The checks come before the first change to the room, so a refused request leaves no views,
// objects or byte count behind.
void RoomService::Impl::Handle(Client& c, InstantiateRequest& m) {
    const auto kind = MessageKind::Instantiate;
    Room* room = RoomOf(c);
    if (!room) {
        return Fail(c, kind, FailureCode::NotInLobbyOrRoom, "not in a room");
    }
    if (m.templateName.empty() || m.templateName.size() > config.maxTemplateNameBytes ||
        m.viewIds.empty() || m.viewIds.size() > config.maxViewsPerObject || !Finite(m.position) ||
        !Finite(m.rotation)) {
        return Fail(c, kind, FailureCode::InvalidRequest, "bad instantiation");
    }
    if (m.sceneObject && room->master != c.actor) {
        return Fail(c, kind, FailureCode::NotAllowed, "scene objects are made by the master");
    }
    if (room->objects.size() >= config.maxObjectsPerRoom) {
        return Fail(c, kind, FailureCode::InvalidRequest, "too many objects in the room");
    }
    // Id ranges belong to actors, with range 0 for scene objects. At 1000 views per actor, actor 3
    // may use 3001 to 3999: 3000 fails the remainder test and 4001 the division test.
    std::int32_t base = m.sceneObject ? 0 : c.actor;
    std::set<std::int32_t> seen;
    for (std::int32_t id : m.viewIds) {
        if (id <= 0 || id / kViewsPerActor != base || id % kViewsPerActor == 0) {
            return Fail(c, kind, FailureCode::InvalidRequest,
                        "view id " + std::to_string(id) + " is not the sender's");
        }
        // The insert catches an id repeated within the request. Destroyed scene ids stay taken
        // because a late joiner is sent the destructions after the objects, which would remove a
        // new object that reused the id.
        if (!seen.insert(id).second || room->views.count(id) ||
            room->destroyedSceneViews.count(id)) {
            return Fail(c, kind, FailureCode::ViewIdInUse,
                        "view id " + std::to_string(id) + " in use");
        }
    }
    InstantiatedEvent ev;
    ev.templateName = std::move(m.templateName);
    ev.position = m.position;
    ev.rotation = m.rotation;
    ev.group = m.group;
    ev.viewIds = std::move(m.viewIds);
    ev.data = std::move(m.data);
    ev.creator = c.actor;
    // Owner 0 marks a scene object. This field stays as it was at creation, and LeaveRoom relies
    // on it to spare scene objects; the current owner lives in the view table.
    ev.owner = m.sceneObject ? 0 : c.actor;
    ev.serviceTime = now;
    NetObject obj;
    Bytes encoded = MessageCodec::Encode(ev);
    if (!Deliverable(encoded)) {
        return Fail(c, kind, FailureCode::InvalidRequest, "instantiation too large to deliver");
    }
    // The charged size is kept with the object so that RemoveObject later subtracts exactly what
    // was added here.
    obj.bytes = encoded.size();
    if (room->objectBytes + obj.bytes > config.maxObjectBytesPerRoom) {
        return Fail(c, kind, FailureCode::InvalidRequest, "too much object data in the room");
    }
    room->objectBytes += obj.bytes;
    // The first id becomes the main view, the key under which the object is stored and later found
    // from its other views.
    std::int32_t main = ev.viewIds.front();
    for (std::int32_t id : ev.viewIds) {
        room->views[id] = ViewRecord{main, true, ev.owner, m.ownership};
    }
    // Records creation order, by which ReplayTo sorts objects for a late joiner.
    obj.order = room->nextOrder++;
    obj.event = ev;
    room->objects.emplace(main, std::move(obj));
    BroadcastBytes(*room, encoded, c.actor, Channel::Reliable);
}

// Returns 0 both for a view owned by the scene and for one that has no record.
std::int32_t RoomService::Impl::OwnerOf(Room& room, std::int32_t viewId) {
    auto it = room.views.find(viewId);
    return it == room.views.end() ? 0 : it->second.owner;
}

// The owner controls a view, and the master stands in when there is no owner or the owner has
// left. If actor 4 owns a view and is gone, master 2 controls it; while 4 is present, it does not.
bool RoomService::Impl::Controls(Room& room, std::int32_t viewId, std::int32_t actor) {
    std::int32_t owner = OwnerOf(room, viewId);
    if (owner == actor) {
        return true;
    }
    return room.master == actor && (owner == 0 || !room.Find(owner));
}

void RoomService::Impl::Handle(Client& c, DestroyRequest& m) {
    const auto kind = MessageKind::Destroy;
    Room* room = RoomOf(c);
    if (!room) {
        return Fail(c, kind, FailureCode::NotInLobbyOrRoom, "not in a room");
    }
    auto v = room->views.find(m.viewId);
    // Any view of an object leads to the whole object: destroying 3002 in an object whose main
    // view is 3001 removes 3001 and its siblings. An id without a record stands for itself.
    std::int32_t main = v == room->views.end() ? m.viewId : v->second.mainView;
    if (!Controls(*room, main, c.actor)) {
        return Fail(c, kind, FailureCode::NotAllowed, "not the owner of this object");
    }
    if (room->objects.count(main)) {
        RemoveObject(*room, main);
    } else {
        // A view placed in the scene itself: remember it for late joiners.
        if (m.viewId <= 0 || m.viewId >= kViewsPerActor ||
            room->destroyedSceneViews.size() >= config.maxObjectsPerRoom) {
            return Fail(c, kind, FailureCode::UnknownView, "no such object");
        }
        room->views.erase(main);
        room->destroyedSceneViews.insert(main);
        room->buffered.DropIf([&](const auto& call) { return call.viewId == main; });
    }
    Broadcast(*room, DestroyedEvent{main, c.actor}, c.actor);
}

// Scene views are not announced beforehand, so an id in the scene range gets a record on first
// use, with no owner and no ownership mode. Null means the id is out of range, was destroyed, or
// would pass the cap on records.
ViewRecord* RoomService::Impl::ViewFor(Room& room, std::int32_t viewId) {
    auto it = room.views.find(viewId);
    if (it != room.views.end()) {
        return &it->second;
    }
    if (viewId <= 0 || viewId >= kViewsPerActor || room.destroyedSceneViews.count(viewId) ||
        room.views.size() >= config.maxObjectsPerRoom * 4) {
        return nullptr;
    }
    return &room.views.emplace(viewId, ViewRecord{viewId, false, 0, std::nullopt}).first->second;
}

void RoomService::Impl::SetOwner(Room& room, std::int32_t viewId, ViewRecord& view,
                                 std::int32_t newOwner) {
    // Read first, because the loop below may overwrite the very record that was passed in.
    std::int32_t previous = view.owner;
    // Every view of an object changes hands together.
    if (view.instantiated) {
        auto obj = room.objects.find(view.mainView);
        if (obj != room.objects.end()) {
            for (std::int32_t id : obj->second.event.viewIds) {
                room.views[id].owner = newOwner;
            }
        }
    } else {
        view.owner = newOwner;
    }
    // One event is sent for the whole object, naming the view id passed in; the callers here pass
    // the main view.
    Broadcast(room, OwnershipChangedEvent{viewId, newOwner, previous});
}

void RoomService::Impl::Handle(Client& c, RequestOwnershipRequest& m) {
    const auto kind = MessageKind::RequestOwnership;
    Room* room = RoomOf(c);
    if (!room) {
        return Fail(c, kind, FailureCode::NotInLobbyOrRoom, "not in a room");
    }
    ViewRecord* view = ViewFor(*room, m.viewId);
    if (!view) {
        return Fail(c, kind, FailureCode::UnknownView, "no such view");
    }
    std::int32_t mainId = view->mainView;
    if (view->owner == c.actor) {
        return;
    }
    // A view without an ownership mode matches neither this test nor the next, so it takes the
    // path of asking the owner.
    if (view->ownership == OwnershipMode::Fixed) {
        Warn("Actor " + std::to_string(c.actor) + " asked for view " + std::to_string(mainId) +
             ", whose ownership is fixed");
        return Fail(c, kind, FailureCode::NotAllowed, "ownership of this object is fixed");
    }
    if (view->ownership == OwnershipMode::Takeover) {
        SetOwner(*room, mainId, room->views[mainId], c.actor);
        return;
    }
    // Nothing changes hands here. The owner, or the master if the owner is 0 or absent, is told of
    // the wish and can answer with a transfer request.
    std::int32_t asked = view->owner;
    if (asked == 0 || !room->Find(asked)) {
        asked = room->master;
    }
    if (Client* owner = ClientOf(*room, asked)) {
        Send(*owner, OwnershipRequestedEvent{mainId, c.actor});
    }
}

void RoomService::Impl::Handle(Client& c, TransferOwnershipRequest& m) {
    const auto kind = MessageKind::TransferOwnership;
    Room* room = RoomOf(c);
    if (!room) {
        return Fail(c, kind, FailureCode::NotInLobbyOrRoom, "not in a room");
    }
    ViewRecord* view = ViewFor(*room, m.viewId);
    if (!view) {
        return Fail(c, kind, FailureCode::UnknownView, "no such view");
    }
    std::int32_t mainId = view->mainView;
    if (!Controls(*room, mainId, c.actor)) {
        return Fail(c, kind, FailureCode::NotAllowed, "not the owner of this view");
    }
    if (view->ownership == OwnershipMode::Fixed) {
        return Fail(c, kind, FailureCode::NotAllowed, "ownership of this object is fixed");
    }
    // Zero is accepted as a new owner and hands the object back to the scene.
    if (m.newOwner != 0 && !room->Find(m.newOwner)) {
        return Fail(c, kind, FailureCode::UnknownActor, "no such player");
    }
    if (room->views[mainId].owner == m.newOwner) {
        return;
    }
    SetOwner(*room, mainId, room->views[mainId], m.newOwner);
}

void RoomService::Impl::Handle(Client& c, RpcRequest& m) {
    const auto kind = MessageKind::Rpc;
    Room* room = RoomOf(c);
    if (!room) {
        return Fail(c, kind, FailureCode::NotInLobbyOrRoom, "not in a room");
    }
    if (m.method.empty()) {
        return Fail(c, kind, FailureCode::InvalidRequest, "no method name");
    }
    if (room->destroyedSceneViews.count(m.viewId)) {
        return;  // its object is gone everywhere
    }
    RpcDeliveredEvent ev{m.viewId, std::move(m.method), std::move(m.args), c.actor, now};
    // The call is encoded once into the shared scratch buffer, and the same bytes go to the
    // recipients and, for buffered targets, into the call buffer. The time stamp thus stays that
    // of sending when the call is replayed.
    scratch.clear();
    MessageCodec::EncodeTo(ev, scratch);
    if (!Deliverable(scratch)) {
        return Fail(c, kind, FailureCode::InvalidRequest, "call too large to deliver");
    }
    switch (m.target) {
        case RpcTarget::All:
        case RpcTarget::Others:
            BroadcastBytes(*room, scratch, c.actor, Channel::Reliable);
            break;
        case RpcTarget::AllBuffered:
        case RpcTarget::OthersBuffered:
            if (!room->buffered.Add({m.viewId, ev.method, c.actor, m.latestOnly, scratch},
                                    Controls(*room, m.viewId, c.actor),
                                    config.maxBufferedCallsPerRoom,
                                    config.maxBufferedBytesPerRoom)) {
                Warn("Room '" + room->name + "': call buffer full, '" + ev.method +
                     "' not buffered");
                Fail(c, kind, FailureCode::InvalidRequest, "call buffer full");
            }
            BroadcastBytes(*room, scratch, c.actor, Channel::Reliable);
            break;
        case RpcTarget::MasterClient:
            if (Client* master = ClientOf(*room, room->master)) {
                SendBytes(*master, scratch);
            }
            break;
        case RpcTarget::Player:
            if (Client* target = ClientOf(*room, m.targetActor)) {
                SendBytes(*target, scratch);
            } else {
                Fail(c, kind, FailureCode::UnknownActor, "no such player");
            }
            break;
    }
}

void RoomService::Impl::Handle(Client& c, StateUpdateRequest& m) {
    Room* room = RoomOf(c);
    if (!room) {
        return;  // streams race with leaving; not worth an answer
    }
    StateDeliveredEvent ev;
    ev.sender = c.actor;
    ev.serviceTime = now;
    for (auto& view : m.views) {
        // Only what the sender controls; anything else is dropped quietly.
        if (Controls(*room, view.viewId, c.actor) && room->views.count(view.viewId) > 0) {
            ev.views.push_back(std::move(view));
        } else if (room->views.count(view.viewId) == 0 && room->master == c.actor &&
                   view.viewId > 0 && view.viewId < kViewsPerActor) {
            ev.views.push_back(std::move(view));  // scene-placed view, master streams it
        }
    }
    if (ev.views.empty()) {
        return;
    }
    scratch.clear();
    MessageCodec::EncodeTo(ev, scratch);
    if (!Deliverable(scratch)) {
        return;
    }
    BroadcastBytes(*room, scratch, c.actor, Channel::Sequenced);
}

void RoomService::Impl::Handle(Client& c, RaiseEventRequest& m) {
    const auto kind = MessageKind::RaiseEvent;
    Room* room = RoomOf(c);
    if (!room) {
        return Fail(c, kind, FailureCode::NotInLobbyOrRoom, "not in a room");
    }
    EventDeliveredEvent ev{m.code, std::move(m.payload), c.actor, now};
    scratch.clear();
    MessageCodec::EncodeTo(ev, scratch);
    if (!Deliverable(scratch)) {
        return Fail(c, kind, FailureCode::InvalidRequest, "event too large to deliver");
    }
    switch (m.target) {
        case EventTarget::Others:
            BroadcastBytes(*room, scratch, c.actor, Channel::Reliable);
            break;
        case EventTarget::All:
            // Actor numbers start at 1, so 0 excludes nobody and the sender receives its own
            // event.
            BroadcastBytes(*room, scratch, 0, Channel::Reliable);
            break;
        case EventTarget::MasterClient:
            if (Client* master = ClientOf(*room, room->master)) {
                SendBytes(*master, scratch);
            }
            break;
        case EventTarget::Actors: {
            // An actor listed twice gets the event once, and numbers of absent players are skipped
            // without an error.
            std::set<std::int32_t> sent;
            for (std::int32_t actor : m.targetActors) {
                if (!sent.insert(actor).second) {
                    continue;
                }
                if (Client* target = ClientOf(*room, actor)) {
                    SendBytes(*target, scratch);
                }
            }
            break;
        }
    }
}

}  // namespace sk
