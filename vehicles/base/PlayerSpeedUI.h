#pragma once

#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"

namespace sk {

// Shows how fast a followed object moves, in whole metres per second.
class PlayerSpeedUI : public MonoBehaviour {
public:
    Handle<Transform> target;
    Handle<Text> speedText;
    Vector3 lastPosition;

    void OnEnable() override;
    void Update() override;

private:
    bool positionTaken_ = false;
};

}  // namespace sk
