#pragma once

#include <array>
#include <string>

#include "hud/controls/LongTapButton.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Text.h"

namespace sk {

class PlayerInventaryManager;

// The build-mode controls of the match window: pick up, let go, remove,
// throw (held to charge), bigger and smaller, nearer and farther (held),
// three drag areas that turn the held prop about three axes, switches for
// the held prop's colliders and physics, a texture button and a tip line.
// It turns them into calls of the local player's held-prop manager; all of
// it acts on this client only.
class InventoryInputController : public MonoBehaviour {
public:
    // The drag areas, in the order of their fields.
    enum class Area { Yaw = 0, Pitch = 1, Roll = 2 };
    // A drag area's finger when none; the mouse's marker on a desktop.
    static constexpr int kNoFinger = -1;
    static constexpr int kMouseFinger = 1;

    static constexpr const char* kTipPickUp = "Tap on an item to pick it up!";
    static constexpr const char* kTipRotate = "Use the rotation panel to rotate the item.";
    static constexpr const char* kTipRemoved = "Item removed.";
    static constexpr const char* kTipThrown = "Item Thrown!";

    // ---- set in the scene ----
    Handle<GameObject> selectItemBtn;
    Handle<GameObject> deselectItemBtn;
    Handle<GameObject> removeItemBtn;
    Handle<GameObject> rotationPanel;   // yaw
    Handle<GameObject> rotationXPanel;  // pitch
    Handle<GameObject> rotationZPanel;  // roll
    Handle<LongTapButton> throwBtn;
    Handle<GameObject> colliderToggleBtn;
    Handle<GameObject> physicsToggleBtn;
    Handle<GameObject> textureChangeBtn;
    Handle<Text> tipText;
    // Set by the local player's manager when it is created.
    Handle<PlayerInventaryManager> inventoryManager;
    float sizeIncrement = 0.1f;
    float minSize = 0.5f;
    float maxSize = 2.0f;
    // Distance change per second while a distance button is held.
    float distanceIncrement = 0.5f;
    AudioClip itemSelectSound;
    AudioClip itemDeselectSound;
    AudioClip itemThrowSound;

    // ---- runtime ----
    Handle<AudioSource> audioSource;
    float currentSize = 1.0f;  // the last scale sent, shared by all props
    bool collidersEnabled = true;
    bool physicsEnabled = true;

    InventoryInputController() = default;
    InventoryInputController(const InventoryInputController& other);

    Routine StartRoutine() override;
    void Update() override;

    void SelectBtnClick();
    void DeselectBtnClick();
    void RemoveSelectedItemBtnClick();
    void OnThrowReleased(float charge);
    void OnSizePlusBtnClick();
    void OnSizeMinusBtnClick();
    void ChangeSize(float delta);
    void PlusBtnDown();
    void MinusBtnDown();
    void PlusBtnUp();
    void MinusBtnUp();
    void StartDistanceRepeat(int sign);
    void StopDistanceRepeat();
    void RotationAreaDown();
    void RotationXAreaDown();
    void RotationZAreaDown();
    void RotationAreaUp();
    void RotationXAreaUp();
    void RotationZAreaUp();
    void ColliderToggleBtnClick();
    void PhysicsToggleBtnClick();
    void TextureChangeBtnClick();

    void ShowHeldItemControls(bool shown);
    void RefreshToggleStates();
    void UpdateColliderToggleLabel();
    void UpdatePhysicsToggleLabel();
    void SetSelectButtonActive(bool active);
    void SetDeselectButtonActive(bool active);
    void SetRemoveAndThrowButtonsActive(bool active);
    void SetRotationPanelsActive(bool active);
    // No effect; the manager calls it with the others.
    void SetSpareButtonActive(bool active);
    void PlayUiSound(const AudioClip& clip);
    void ShowTip(const std::string& tip);

    int DragFinger(Area area) const { return drags_[Index(area)].finger; }

private:
    struct Drag {
        int finger = kNoFinger;
        Vector3 last;
        Vector3 current;
    };

    static std::size_t Index(Area area) { return static_cast<std::size_t>(area); }
    Routine DistanceRepeatRoutine(int sign);
    void BeginRotationDrag(Area area);
    void EndRotationDrag(Area area);
    Vector2 ReadDragDelta(Area area);
    void ReleaseAllDrags();
    GameObject* AreaObject(Area area) const;
    static bool DesktopControls();

    std::array<Drag, 3> drags_{};
    Coroutine distanceRoutine_;
    int throwListener_ = 0;
};

}  // namespace sk
