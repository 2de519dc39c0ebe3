#pragma once

#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WorldStatic.h"
#include "platform/media/LineRenderer.h"

namespace sk {

class CharacterMotor;

// The line from a player's gun to the prop the player holds; one under each
// character. One switch of the pause window hides every line.
class InventoryConnectionLine : public MonoBehaviour {
public:
    static constexpr const char* kVisibilityKey = "LineVisibilityEnabled";

    // Every line of the world shows while true; read from the preferences
    // when a line starts.
    static WorldStatic<bool> IsEnabledGlobal;

    InventoryConnectionLine() = default;
    // Out of line: the character's class is only declared here.
    InventoryConnectionLine(const InventoryConnectionLine& other);

    Handle<LineRenderer> lineRenderer;
    // The muzzle the line starts at (the throw's start point); refreshed
    // every frame, so a weapon switch while holding moves it along.
    Handle<Transform> startPos;
    Vector3 endPos;
    Handle<CharacterMotor> owner;

    void Start() override;
    void LateUpdate() override;

    void SetEndFromTransform(const Transform& target) { endPos = target.position(); }
    void SetEndPosition(Vector3 point) { endPos = point; }
    void SetVisible(bool visible);

private:
    Transform* Muzzle() const;
};

}  // namespace sk
