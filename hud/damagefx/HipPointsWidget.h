#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WorldStatic.h"
#include "platform/ui/RectTransform.h"

namespace sk {

// Our own health bar: the fill's width is the background's width times our
// hit points over our maximum (taken once). The character has no call of its
// own into it, so the widget redraws whenever our hit points differ from the
// value it last drew.
class HipPointsWidget : public MonoBehaviour {
public:
    static WorldStatic<Handle<HipPointsWidget>> instance;
    static HipPointsWidget* Get() { return (*instance).Get(); }

    Handle<RectTransform> darkBack;
    Handle<RectTransform> line;
    float inverseMaxHp = -1.0f;

    void Awake() override;
    Routine StartRoutine() override;
    void Update() override;
    void OnDestroy() override;

    void UpdateHP(float hitPoints);

private:
    float drawn_ = -1.0f;
};

}  // namespace sk
