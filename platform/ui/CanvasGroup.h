#pragma once

#include "platform/engine/Behaviour.h"

namespace sk {

class GameObject;

// Alpha, interactivity and pointer blocking for a whole subtree. Groups multiply
// their alpha and combine their flags up the hierarchy until a group that
// ignores its parents. A disabled group has no effect.
class CanvasGroup : public Behaviour {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float value);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // Product of the alphas of the groups over (and on) `object`.
    static float InheritedAlpha(const GameObject& object);
    // False when any group over `object` is not interactable.
    static bool InheritedInteractable(const GameObject& object);
    // False when any group over `object` lets pointers through.
    static bool InheritedBlocksRaycasts(const GameObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace sk
