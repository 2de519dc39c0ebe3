#pragma once

#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"

namespace sk {

// Lets the player drag HUD buttons to new places: a drag on the panel moves
// every listed button by the drag's delta, in its canvas's units.
class DraggableButtonOnPanel : public MonoBehaviour, public IDragHandler {
public:
    static constexpr const char* kNoButtons = "Кнопки не заданы!";

    std::vector<Handle<Button>> draggableButtons;

    void Start() override;
    void OnDrag(PointerEventData& event) override;
};

}  // namespace sk
