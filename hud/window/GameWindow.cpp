#include "hud/window/GameWindow.h"

#include <string>

#include "platform/engine/SingleInstance.h"
#include "platform/engine/Time.h"

namespace sk {

WorldStatic<Handle<GameWindow>> GameWindow::instance;

namespace {

void SetShown(const Handle<GameObject>& panel, bool shown) {
    if (GameObject* object = panel.Get())
        object->SetActive(shown);
}

void SetCounter(const Handle<Text>& label, int count) {
    Text* text = label.Get();
    if (text == nullptr)
        return;
    text->SetText(std::to_string(count));
    text->gameObject().SetActive(count != 0);
}

}  // namespace

void GameWindow::Awake() {
    ClaimSingleInstance(instance, *this, InstanceLifetime::Scene);
}

void GameWindow::OnDestroy() {
    ReleaseSingleInstance(instance, *this);
}

void GameWindow::ShowFinalTable() {
    SetShown(MainUI, false);
}

void GameWindow::HideFinalTable() {
    SetShown(MainUI, true);
}

void GameWindow::ShowFinalTableObject() {}

void GameWindow::OpenTeamSelection() {
    SetShown(teamSelectionPanel, true);
}

void GameWindow::HideConnectionPanel() {
    SetShown(connectionPanel, false);
}

void GameWindow::HideWaitingPlayersPanel(int unused) {
    (void)unused;
    SetShown(waitingPlayersPanel, false);
}

void GameWindow::RefreshScores() {
    // The scores widget redraws its texts here once it is part of the window.
}

void GameWindow::SetThrowablesCounts(int grenades, int smoke, int molotov, int presents) {
    SetCounter(grenadesCountText, grenades);
    SetCounter(smokeCountText, smoke);
    SetCounter(molotovCountText, molotov);
    SetCounter(presentsCountText, presents);
}

void GameWindow::SetAmmoCount(int ammo) {
    if (Text* text = ammoText.Get())
        text->SetText(std::to_string(ammo));
}

void GameWindow::SetCrosshairVisible(bool visible) {
    SetShown(crosshair, visible);
}

void GameWindow::AddRecoilKick(Vector2 kick) {
    crosshairRecoilTarget = kick * followRecoilMultiplier;
}

void GameWindow::Update() {
    crosshairRecoilOffset = Vector2::Lerp(crosshairRecoilOffset, crosshairRecoilTarget,
                                          followRecoilReturnSpeed * Time::deltaTime());
}

void GameWindow::FlashSuppression() {
    lastSuppressionFlashTime = Time::time();
}

void GameWindow::ShowChatLines(const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < chatLines.size(); ++i) {
        Text* line = chatLines[i].Get();
        if (line == nullptr)
            continue;
        line->SetText(i < texts.size() ? texts[i] : std::string());
        if (Transform* row = line->transform().parent())
            row->gameObject().SetActive(!line->text().empty());
    }
}

void GameWindow::SetAllInteractionTargetsNone() {
    // The interaction buttons join the window with the vehicles and the sandbox.
}

}  // namespace sk
