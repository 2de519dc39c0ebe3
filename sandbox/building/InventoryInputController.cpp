/*
 * Turns the building screen's buttons and drags into calls on PlayerInventaryManager and keeps the
 * controls in step with whether a prop is held. Handlers for picking, dropping, removing and
 * throwing end in ShowHeldItemControls, which swaps the two sets of controls. Rotation spans
 * frames: an area-down handler ties a finger to an entry of drags_, Update passes its movement on,
 * and area-up or a lost finger ends it. Plus and minus run a coroutine while held. The manager may
 * be missing, so each use checks its handle first.
 */
#include "sandbox/building/InventoryInputController.h"

#include <algorithm>

#include "match/controller/GameController.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "sandbox/building/PlayerInventaryManager.h"
#include "sandbox/inventory/InventoryObject.h"

namespace sk {

namespace {

void Show(const Handle<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get())
        target->SetActive(shown);
}

// The text label among a switch's children.
void SetLabel(const Handle<GameObject>& button, const char* label) {
    if (GameObject* target = button.Get()) {
        if (Text* text = target->GetComponentInChildren<Text>(true))
            text->SetText(label);
    }
}

}  // namespace

// Written out by hand so that references and settings are copied but running state is not: the
// drags, the throw listener and the distance coroutine start at their defaults in the copy. A new
// setting must be added to this list or copies will lose it.
InventoryInputController::InventoryInputController(const InventoryInputController& other)
    : MonoBehaviour(other),
      selectItemBtn(other.selectItemBtn),
      deselectItemBtn(other.deselectItemBtn),
      removeItemBtn(other.removeItemBtn),
      rotationPanel(other.rotationPanel),
      rotationXPanel(other.rotationXPanel),
      rotationZPanel(other.rotationZPanel),
      throwBtn(other.throwBtn),
      colliderToggleBtn(other.colliderToggleBtn),
      physicsToggleBtn(other.physicsToggleBtn),
      textureChangeBtn(other.textureChangeBtn),
      tipText(other.tipText),
      sizeIncrement(other.sizeIncrement),
      minSize(other.minSize),
      maxSize(other.maxSize),
      distanceIncrement(other.distanceIncrement),
      itemSelectSound(other.itemSelectSound),
      itemDeselectSound(other.itemDeselectSound),
      itemThrowSound(other.itemThrowSound) {}

bool InventoryInputController::DesktopControls() {
    return !*GameController::isMobile;
}

Routine InventoryInputController::StartRoutine() {
    // PlayUiSound stays silent until this source exists.
    audioSource = &gameObject().AddComponent<AudioSource>();
    if (LongTapButton* button = throwBtn.Get()) {
        // The throw happens on release, and the value the button reports arrives in
        // OnThrowReleased as the charge.
        throwListener_ = button->OnLongTapUpIncomplete.Subscribe(
            *this, [this](float charge) { OnThrowReleased(charge); });
    }
    SetDeselectButtonActive(false);
    // The controller and the local player may turn up some frames later, so both are looked up
    // again each frame until they are there.
    while (GameController::Get() == nullptr || !GameController::Get()->OurPlayer)
        co_await NextFrame{};
    ShowTip(kTipPickUp);
    UpdateColliderToggleLabel();
    UpdatePhysicsToggleLabel();
}

void InventoryInputController::Update() {
    PlayerInventaryManager* manager = inventoryManager.Get();
    if (manager == nullptr)
        return;
    // Each area has its own drag, so two fingers can turn two axes in one frame. An area whose
    // panel is hidden is skipped and turns nothing.
    for (Area area : {Area::Yaw, Area::Pitch, Area::Roll}) {
        GameObject* object = AreaObject(area);
        if (object == nullptr || !object->activeInHierarchy())
            continue;
        const Vector2 delta = ReadDragDelta(area);
        switch (area) {
            case Area::Yaw:
                manager->RotateHeldItemYaw(delta);
                break;
            case Area::Pitch:
                manager->RotateHeldItemPitch(delta);
                break;
            case Area::Roll:
                manager->RotateHeldItemRoll(delta);
                break;
        }
    }
}

GameObject* InventoryInputController::AreaObject(Area area) const {
    switch (area) {
        case Area::Yaw:
            return rotationPanel.Get();
        case Area::Pitch:
            return rotationXPanel.Get();
        case Area::Roll:
            return rotationZPanel.Get();
    }
    return nullptr;
}

Vector2 InventoryInputController::ReadDragDelta(Area area) {
    Drag& drag = drags_[Index(area)];
    if (DesktopControls()) {
        if (drag.finger == kMouseFinger && Input::GetMouseButton(0)) {
            // The result is the movement since the previous read, not since the press: x at 100,
            // 110 and 125 on successive frames gives 10, then 15. A second read in the same frame
            // would give zero, so read each area once a frame.
            drag.last = drag.current;
            const Vector2 mouse = Input::mousePosition();
            drag.current = Vector3(mouse.x, mouse.y, 0);
            return Vector2(drag.current.x - drag.last.x, drag.current.y - drag.last.y);
        }
        // Reached when the mouse button is up, which ends the drag even if no area-up event came.
        drag.finger = kNoFinger;
        return Vector2();
    }
    if (drag.finger == kNoFinger)
        return Vector2();
    // Matching by id keeps the drag on its own finger while others touch the screen.
    for (const Touch& touch : Input::touches()) {
        if (touch.fingerId != drag.finger)
            continue;
        drag.last = drag.current;
        drag.current = Vector3(touch.position.x, touch.position.y, 0);
        return Vector2(drag.current.x - drag.last.x, drag.current.y - drag.last.y);
    }
    // The finger has left the screen. Keeping its id would let a later touch with the same id
    // continue from the old position and make the prop jump.
    drag.finger = kNoFinger;
    return Vector2();
}

void InventoryInputController::BeginRotationDrag(Area area) {
    Drag& drag = drags_[Index(area)];
    if (DesktopControls()) {
        drag.finger = kMouseFinger;
        const Vector2 mouse = Input::mousePosition();
        // Both points start at the press, so the first delta does not include the way from the
        // previous drag's end.
        drag.current = drag.last = Vector3(mouse.x, mouse.y, 0);
        return;
    }
    for (const Touch& touch : Input::touches()) {
        // Only a touch that began this frame can claim the area, so a finger already busy
        // elsewhere is not taken over. With no such touch the drag stays as it was.
        if (touch.phase != TouchPhase::Began)
            continue;
        drag.finger = touch.fingerId;
        drag.current = drag.last = Vector3(touch.position.x, touch.position.y, 0);
        return;
    }
}

void InventoryInputController::EndRotationDrag(Area area) {
    Drag& drag = drags_[Index(area)];
    drag.finger = kNoFinger;
    drag.last = drag.current;
}

void InventoryInputController::ReleaseAllDrags() {
    // The stored points may stay, because BeginRotationDrag overwrites both before they are used
    // again.
    for (Drag& drag : drags_)
        drag.finger = kNoFinger;
}

void InventoryInputController::RotationAreaDown() {
    BeginRotationDrag(Area::Yaw);
}
void InventoryInputController::RotationXAreaDown() {
    BeginRotationDrag(Area::Pitch);
}
void InventoryInputController::RotationZAreaDown() {
    BeginRotationDrag(Area::Roll);
}
void InventoryInputController::RotationAreaUp() {
    EndRotationDrag(Area::Yaw);
}
void InventoryInputController::RotationXAreaUp() {
    EndRotationDrag(Area::Pitch);
}
void InventoryInputController::RotationZAreaUp() {
    EndRotationDrag(Area::Roll);
}

void InventoryInputController::SelectBtnClick() {
    PlayerInventaryManager* manager = inventoryManager.Get();
    // The controls change only once the manager reports a successful pick; a miss leaves the
    // pick-up button in place.
    if (manager == nullptr || !manager->TrySelectAimedItem())
        return;
    ShowHeldItemControls(true);
    PlayUiSound(itemSelectSound);
    ShowTip(kTipRotate);
}

void InventoryInputController::DeselectBtnClick() {
    // Unlike picking up, this waits for no answer: the controls go back to the empty-handed set at
    // once.
    if (PlayerInventaryManager* manager = inventoryManager.Get())
        manager->RequestDeselect();
    ShowHeldItemControls(false);
    PlayUiSound(itemDeselectSound);
    ShowTip(kTipPickUp);
}

void InventoryInputController::RemoveSelectedItemBtnClick() {
    if (PlayerInventaryManager* manager = inventoryManager.Get())
        manager->DestroyHeldItem();
    ShowHeldItemControls(false);
    ReleaseAllDrags();
    ShowTip(kTipRemoved);
}

void InventoryInputController::OnThrowReleased(float charge) {
    PlayUiSound(itemThrowSound);
    if (PlayerInventaryManager* manager = inventoryManager.Get())
        manager->ThrowHeldItem(charge);
    ShowHeldItemControls(false);
    ReleaseAllDrags();
    ShowTip(kTipThrown);
}

void InventoryInputController::OnSizePlusBtnClick() {
    ChangeSize(sizeIncrement);
}

void InventoryInputController::OnSizeMinusBtnClick() {
    ChangeSize(-sizeIncrement);
}

void InventoryInputController::ChangeSize(float delta) {
    // A step past a limit stops at the limit: with a maximum of 2 and a step of 0.25, 1.9 becomes
    // 2, not 2.15. std::clamp needs minSize to be no greater than maxSize.
    currentSize = std::clamp(currentSize + delta, minSize, maxSize);
    if (PlayerInventaryManager* manager = inventoryManager.Get())
        manager->SetHeldItemScale(currentSize);
}

void InventoryInputController::PlusBtnDown() {
    StartDistanceRepeat(+1);
}
void InventoryInputController::MinusBtnDown() {
    StartDistanceRepeat(-1);
}
// Plus and minus share distanceRoutine_, so releasing either one stops whichever repeat is
// running.
void InventoryInputController::PlusBtnUp() {
    StopDistanceRepeat();
}
void InventoryInputController::MinusBtnUp() {
    StopDistanceRepeat();
}

void InventoryInputController::StartDistanceRepeat(int sign) {
    // One repeat at a time: pressing minus while plus is held replaces the first routine, where
    // two together would cancel out.
    StopDistanceRepeat();
    distanceRoutine_ = StartCoroutine(DistanceRepeatRoutine(sign));
}

void InventoryInputController::StopDistanceRepeat() {
    if (distanceRoutine_)
        StopCoroutine(distanceRoutine_);
    // Emptied so the next call finds nothing to stop.
    distanceRoutine_ = Coroutine();
}

Routine InventoryInputController::DistanceRepeatRoutine(int sign) {
    // The loop has no exit of its own; it runs until StopDistanceRepeat ends the coroutine.
    while (true) {
        // Scaling by the frame time makes distanceIncrement a rate per second: at 2, half a second
        // of holding adds up to 1 at any frame rate.
        if (PlayerInventaryManager* manager = inventoryManager.Get())
            manager->ChangeHoldDistance(sign, distanceIncrement * Time::deltaTime());
        co_await NextFrame{};
    }
}

void InventoryInputController::ColliderToggleBtnClick() {
    // The flag flips even with empty hands; RefreshToggleStates reads it afresh from the next prop
    // held.
    collidersEnabled = !collidersEnabled;
    PlayerInventaryManager* manager = inventoryManager.Get();
    if (InventoryObject* held = manager != nullptr ? manager->GetHeldItem() : nullptr) {
        for (Collider* collider : held->GetComponentsInChildren<Collider>())
            collider->SetEnabled(collidersEnabled);
    }
    UpdateColliderToggleLabel();
}

void InventoryInputController::PhysicsToggleBtnClick() {
    physicsEnabled = !physicsEnabled;
    PlayerInventaryManager* manager = inventoryManager.Get();
    if (InventoryObject* held = manager != nullptr ? manager->GetHeldItem() : nullptr)
        held->SetPhysicsEnabled(physicsEnabled);
    // Refreshed outside the check, so the label matches the flag even when no prop took the
    // change.
    UpdatePhysicsToggleLabel();
}

void InventoryInputController::TextureChangeBtnClick() {
    PlayerInventaryManager* manager = inventoryManager.Get();
    if (manager != nullptr && manager->GetHeldItem() != nullptr)
        manager->CycleHeldItemTexture();
}

void InventoryInputController::ShowHeldItemControls(bool shown) {
    // The pick-up button is the inverse of the others. throwBtn is not among them;
    // SetRemoveAndThrowButtonsActive switches it.
    Show(selectItemBtn, !shown);
    Show(deselectItemBtn, shown);
    Show(removeItemBtn, shown);
    Show(rotationPanel, shown);
    Show(rotationXPanel, shown);
    Show(rotationZPanel, shown);
    Show(colliderToggleBtn, shown);
    Show(textureChangeBtn, shown);
    Show(physicsToggleBtn, shown);
    // A newly held prop may differ from the last one, so the toggles are read from it. On hiding,
    // a panel can vanish under a finger before its area-up arrives, so the drags end here.
    if (shown)
        RefreshToggleStates();
    else
        ReleaseAllDrags();
}

void InventoryInputController::RefreshToggleStates() {
    PlayerInventaryManager* manager = inventoryManager.Get();
    InventoryObject* held = manager != nullptr ? manager->GetHeldItem() : nullptr;
    if (held != nullptr) {
        const Collider* collider = held->GetComponentInChildren<Collider>();
        // The first collider found speaks for the whole prop. A prop without one counts as
        // enabled.
        collidersEnabled = collider == nullptr || collider->enabled();
        // Forces do not move a kinematic body, so it reads as physics off. Without a Rigidbody the
        // flag keeps its earlier value.
        if (const Rigidbody* body = held->GetComponentInChildren<Rigidbody>())
            physicsEnabled = !body->isKinematic();
    }
    UpdateColliderToggleLabel();
    UpdatePhysicsToggleLabel();
}

void InventoryInputController::UpdateColliderToggleLabel() {
    // The label names what the next click does, not the present state: with colliders on it reads
    // "Disable Colliders".
    SetLabel(colliderToggleBtn, collidersEnabled ? "Disable Colliders" : "Enable Colliders");
}

void InventoryInputController::UpdatePhysicsToggleLabel() {
    SetLabel(physicsToggleBtn, physicsEnabled ? "Disable Physics" : "Enable Physics");
}

void InventoryInputController::SetSelectButtonActive(bool active) {
    Show(selectItemBtn, active);
}

void InventoryInputController::SetDeselectButtonActive(bool active) {
    Show(deselectItemBtn, active);
}

void InventoryInputController::SetRemoveAndThrowButtonsActive(bool active) {
    Show(removeItemBtn, active);
    // This handle refers to the button component, not its object, so Show cannot take it and the
    // object is reached through the component.
    if (LongTapButton* button = throwBtn.Get())
        button->gameObject().SetActive(active);
}

void InventoryInputController::SetRotationPanelsActive(bool active) {
    Show(rotationPanel, active);
    Show(rotationXPanel, active);
    Show(rotationZPanel, active);
}

void InventoryInputController::SetSpareButtonActive(bool active) {
    (void)active;
}

void InventoryInputController::PlayUiSound(const AudioClip& clip) {
    // An unset clip is skipped, so a sound may be left unassigned.
    if (AudioSource* source = audioSource.Get(); source != nullptr && clip)
        source->PlayOneShot(clip);
}

void InventoryInputController::ShowTip(const std::string& tip) {
    if (Text* text = tipText.Get())
        text->SetText(tip);
}

}  // namespace sk
