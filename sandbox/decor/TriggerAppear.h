#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// A marker that scenes may carry, with the object it names; no behaviour.
class TriggerAppear : public MonoBehaviour {
public:
    Handle<GameObject> objectToAppear;
};

}  // namespace sk
