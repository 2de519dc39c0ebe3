#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

class Collider;

// A panel shown while our own character stands in the volume.
class OpenPanelOnTrigger : public MonoBehaviour {
public:
    std::string targetTag = "Player";
    Handle<GameObject> panel;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool Ours(const Collider& other) const;
};

}  // namespace sk
