#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

// What the pause window needs of the match's replay recorder. The recorder
// (a component of the match scene) implements it and registers itself;
// without one, the window hides its replay buttons and they do nothing.
class IReplayControls {
public:
    virtual ~IReplayControls() = default;
    virtual bool IsRecording() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual void StartRecording() = 0;
    virtual void StopRecording() = 0;
    virtual void StartPlayback() = 0;
    virtual void StopPlayback() = 0;
    virtual void ToggleDummyCamera() = 0;
};

class ReplayControls {
public:
    // The recorder of the current world: a component that implements the
    // interface (held by handle, so a destroyed one reads as absent).
    static WorldStatic<Handle<Component>> recorder;

    template <class T>
    static void Register(T& component) {
        *recorder = Handle<Component>(&component);
    }
    static void Unregister(const Component& component) {
        if ((*recorder).Get() == &component)
            *recorder = Handle<Component>();
    }
    // The registered recorder, or nullptr.
    static IReplayControls* Current() { return dynamic_cast<IReplayControls*>((*recorder).Get()); }
};

}  // namespace sk
