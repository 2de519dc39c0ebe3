/*
 * Keeps the lists of a world's audio sources, particle systems, videos, trails and cameras, and
 * advances all but the cameras once per frame. Components enter and leave through Add and Remove,
 * and a hook after late update calls Step with the frame's deltas. The lists hold handles rather
 * than raw pointers, so an entry whose component is gone is skipped and later erased.
 */
#include "platform/media/MediaSystem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/WorldClock.h"
#include "platform/engine/WorldStatic.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/TrailRenderer.h"
#include "platform/media/VideoPlayer.h"

namespace sk {

MediaSystem::MediaSystem(World& world) : world_(world) {
    // The callback captures this, so the destructor must remove the hook before the object goes
    // away.
    hook_ = world_.AddHook(FramePhase::AfterLateUpdate, [this] {
        Step(world_.clock().deltaTime(), world_.clock().unscaledDeltaTime());
    });
}

MediaSystem::~MediaSystem() {
    world_.RemoveHook(hook_);
}

MediaSystem& MediaSystem::Current() {
    World* world = World::Current();
    // The return below dereferences world, so this branch relies on NoCurrentWorld not returning.
    if (world == nullptr)
        detail::NoCurrentWorld("MediaSystem");
    return Of(*world);
}

template <class T>
void MediaSystem::AddTo(std::vector<Handle<T>>& list, T& item) {
    Handle<T> h(item);
    // Adding a listed item again changes nothing, so no component is advanced twice in one step.
    if (std::find(list.begin(), list.end(), h) == list.end())
        list.push_back(std::move(h));
}

template <class T>
void MediaSystem::RemoveFrom(std::vector<Handle<T>>& list, T& item) {
    const Handle<T> h(item);
    // Also sweeps out handles that have gone dead, not just the one asked for.
    std::erase_if(list, [&](const Handle<T>& x) { return x == h || !x; });
}

void MediaSystem::Add(AudioSource& source) {
    AddTo(sources_, source);
}
void MediaSystem::Remove(AudioSource& source) {
    RemoveFrom(sources_, source);
}
void MediaSystem::Add(ParticleSystem& system) {
    AddTo(particles_, system);
}
void MediaSystem::Remove(ParticleSystem& system) {
    RemoveFrom(particles_, system);
}
void MediaSystem::Add(VideoPlayer& player) {
    AddTo(videos_, player);
}
void MediaSystem::Remove(VideoPlayer& player) {
    RemoveFrom(videos_, player);
}
void MediaSystem::Add(TrailRenderer& trail) {
    AddTo(trails_, trail);
}
void MediaSystem::Remove(TrailRenderer& trail) {
    RemoveFrom(trails_, trail);
}
void MediaSystem::Add(Camera& camera) {
    AddTo(cameras_, camera);
}
void MediaSystem::Remove(Camera& camera) {
    RemoveFrom(cameras_, camera);
}

std::vector<Camera*> MediaSystem::cameras() const {
    std::vector<Camera*> out;
    for (const Handle<Camera>& h : cameras_) {
        Camera* c = h.Get();
        // A listed camera can still be inactive, so the state is checked on each call instead of
        // being inferred from the listing.
        if (c != nullptr && c->isActiveAndEnabled())
            out.push_back(c);
    }
    // Listing order changes as cameras are disabled and enabled again; sorting by ID gives callers
    // a stable order.
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return out;
}

void MediaSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void MediaSystem::Step(float scaledDelta, float unscaledDelta) {
    // Snapshots: a step may enable, disable or destroy components.
    {
        // Each copy is taken just before its own loop. A particle system added while the audio
        // sources advance is still stepped this frame, but an audio source added then waits for
        // the next one.
        const auto list = sources_;
        for (const auto& h : list) {
            if (AudioSource* s = h.Get())
                s->Advance(unscaledDelta);
        }
    }
    {
        const auto list = particles_;
        for (const auto& h : list) {
            // Particle systems choose their clock one by one, whereas audio and video take the
            // unscaled delta and trails the scaled one.
            if (ParticleSystem* p = h.Get())
                p->Advance(p->main().useUnscaledTime ? unscaledDelta : scaledDelta);
        }
    }
    {
        const auto list = videos_;
        for (const auto& h : list) {
            if (VideoPlayer* v = h.Get())
                v->Advance(unscaledDelta);
        }
    }
    {
        const auto list = trails_;
        for (const auto& h : list) {
            TrailRenderer* t = h.Get();
            // A trail awaiting destruction still resolves through its handle, so it has to be
            // skipped explicitly.
            if (t != nullptr && !t->destroyPending())
                t->Advance(scaledDelta);
        }
    }
    // Erasing waits until every loop is done. Cameras are not stepped, but their dead handles are
    // cleared here as well.
    std::erase_if(sources_, [](const auto& h) { return !h; });
    std::erase_if(particles_, [](const auto& h) { return !h; });
    std::erase_if(videos_, [](const auto& h) { return !h; });
    std::erase_if(trails_, [](const auto& h) { return !h; });
    std::erase_if(cameras_, [](const auto& h) { return !h; });
}

}  // namespace sk
