/*
 * Reads the player's level and experience from the shared data model into a label and a sliding
 * line. Start draws once itself, since the event reports later changes alone.
 */
#include "hud/smallcontrols/PlayerLevelWidget.h"

#include "core/catalogue/DataModel.h"
#include "core/catalogue/ExperienceEvents.h"

namespace sk {

void PlayerLevelWidget::Start() {
    ExperienceEvents::ExperienceChanged.Subscribe(*this, [this] { Refresh(); });
    Refresh();
}

void PlayerLevelWidget::OnDestroy() {
    // The callback captures this, so it must not outlive the widget.
    ExperienceEvents::ExperienceChanged.UnsubscribeAll(*this);
}

void PlayerLevelWidget::Refresh() {
    const DataModel* model = (*DataModel::instance).Get();
    if (model == nullptr)
        return;
    if (Text* label = playerLevelLabel.Get())
        label->SetText(std::to_string(model->GetPlayerLevel()));
    RectTransform* line = progressLine.Get();
    if (line == nullptr)
        return;
    const float w = line->rect().width;
    const int next = model->GetNextLevelXp();
    // A zero threshold would divide by nothing: the line stays empty.
    const float share =
        next > 0 ? static_cast<float>(DataModel::GetLocalXp()) / static_cast<float>(next) : 0.0f;
    const Vector3 at = line->localPosition();
    // The line slides rather than stretches: with width 200 and a share of 0.25, x is -150; a
    // share of 0 gives -200 and a full one 0.
    line->SetLocalPosition(Vector3(-w + share * w, at.y, at.z));
}

}  // namespace sk
