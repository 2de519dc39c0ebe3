#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/CanvasGroup.h"

namespace sk {

// Makes the HUD see-through and back: every drawn element under the root but
// those kept visible (and their descendants) fades to nothing and still takes
// touches. The groups are gathered once, at start.
class UITransparencyToggle : public MonoBehaviour {
public:
    std::vector<Handle<GameObject>> elementsToKeepVisible;
    Handle<Transform> uiRootContainer;
    std::vector<Handle<CanvasGroup>> fadedGroups;
    bool isTransparent = false;

    void Start() override;
    void ToggleTransparency();
    bool IsKeptVisible(const Transform& t) const;
};

}  // namespace sk
