#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// The hook the shop calls with the menu character in the character category
// and with none in the others; nothing is done with it.
class PlayerTextureWidget : public MonoBehaviour {
public:
    void SetPreviewModel(GameObject* model) { (void)model; }
};

}  // namespace sk
