#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Text.h"

namespace sk {

// The loading window shown until the item catalogue is built; then the menu's
// canvas is shown and this object goes.
class LoadingScene : public MonoBehaviour {
public:
    Handle<Text> state;
    Handle<Text> persent;
    Handle<Text> gameLoadingText;
    Handle<GameObject> myWindow;
    Handle<GameObject> menuSceneCanvas;

    void Awake() override;
    void OnDestroy() override;

    void OnLoadingProgress(int percent);
    void OnTemplatesLoaded();

private:
    Event<>::Token loadedToken_ = 0;
    Event<int>::Token progressToken_ = 0;
    bool finished_ = false;
};

}  // namespace sk
