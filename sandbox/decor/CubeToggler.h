#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// Hides one set of objects and shows another, from a control in the scene.
class CubeToggler : public MonoBehaviour {
public:
    std::vector<Handle<GameObject>> cubesToHide;
    std::vector<Handle<GameObject>> cubesToShow;

    static void DeclareMessages(MessageTable& t);

    void ToggleCubes();
};

}  // namespace sk
