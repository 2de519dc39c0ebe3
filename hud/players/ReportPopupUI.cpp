/*
 * Carries a report from a row's button to the report manager. OpenFor logs the press, turns away
 * an empty id and finds the registered form, whose Open stores the target and resets the fields.
 * Submit joins the reason and the comment into one string, sends it with the stored id and closes
 * the form. Only the form that wins the claim in Awake wires its buttons and hides its panel in
 * Start.
 */
#include "hud/players/ReportPopupUI.h"

#include "core/moderation/ReportManager.h"
#include "platform/base/Format.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/World.h"
#include "platform/ui/RichText.h"

namespace sk {

WorldStatic<Handle<ReportPopupUI>> ReportPopupUI::Instance;

void ReportPopupUI::Awake() {
    // A form that loses the claim leaves here with primary_ still false, so it gets no listeners
    // and its Start does not touch the panel.
    if (!ClaimSingleInstance(Instance, *this, InstanceLifetime::Persistent))
        return;
    primary_ = true;
    if (Button* submit = submitButton.Get())
        submit->onClick.AddListener(*this, [this] { Submit(); });
    if (Button* cancel = cancelButton.Get())
        cancel->onClick.AddListener(*this, [this] { ClosePopup(); });
    FillReasons();
}

void ReportPopupUI::Start() {
    if (primary_)
        ClosePopup();
}

void ReportPopupUI::OnDestroy() {
    ReleaseSingleInstance(Instance, *this);
}

void ReportPopupUI::FillReasons() {
    Dropdown* dropdown = reasonDropdown.Get();
    if (dropdown == nullptr)
        return;
    // Cleared first so that options set in the scene cannot shift the indexes: Submit counts on
    // the prompt being at 0.
    dropdown->ClearOptions();
    dropdown->AddOptions(std::vector<std::string>(kReasons.begin(), kReasons.end()));
}

void ReportPopupUI::Open(const std::string& targetId, const std::string& targetName) {
    targetPlayerId = targetId;
    if (Text* title = targetPlayerNameText.Get())
        title->SetText(kTitle + RichText::Neutralise(targetName));
    // Back to the prompt, so the choice made for the previous player is not carried over to this
    // one.
    if (Dropdown* dropdown = reasonDropdown.Get())
        dropdown->SetValue(0);
    if (InputField* comment = commentInput.Get())
        comment->SetText("");
    if (GameObject* panel = contentPanel.Get())
        panel->SetActive(true);
    else
        world().log().Error("[ReportPopupUI] contentPanel не назначен в инспекторе!");
}

void ReportPopupUI::ClosePopup() {
    if (GameObject* panel = contentPanel.Get())
        panel->SetActive(false);
}

void ReportPopupUI::Submit() {
    Dropdown* dropdown = reasonDropdown.Get();
    if (dropdown == nullptr)
        return;
    const InputField* input = commentInput.Get();
    const std::string comment = input != nullptr ? Format::Trim(input->text()) : std::string();
    const int index = dropdown->value();
    // Index 0 is the prompt, not a reason, so it needs a comment. The comment is trimmed first, so
    // one made of spaces counts as empty. The form stays open for another try.
    if (index == 0 && comment.empty()) {
        world().log().Warning("[ReportPopupUI] Укажите причину или напишите комментарий.");
        return;
    }
    // An index outside the options, or the prompt, becomes kNoCategory. Index 3 with the comment
    // "bot" gives "Спам/Реклама | Комментарий: bot"; index 0 with it gives "Без категории |
    // Комментарий: bot".
    const bool listed = index > 0 && index < static_cast<int>(dropdown->options().size());
    std::string reason = listed ? dropdown->options()[index].text : std::string(kNoCategory);
    if (!comment.empty())
        reason += kCommentSeparator + comment;
    ReportManager* manager = ReportManager::GetInstance();
    // Returning before ClosePopup keeps the form open with the player's text still in it.
    if (manager == nullptr) {
        world().log().Error(
            "[ReportPopupUI] ReportManager.Instance равен null! Жалоба не отправлена.");
        return;
    }
    Button* submit = submitButton.Get();
    if (submit != nullptr)
        submit->SetInteractable(false);
    manager->SendReport(targetPlayerId, reason);
    ClosePopup();
    // The same form serves the next report, so its button has to be usable again.
    if (submit != nullptr)
        submit->SetInteractable(true);
}

void ReportPopupUI::OpenFor(std::string_view targetId, std::string_view targetName) {
    World* world = World::Current();
    // The log belongs to the world, so without one there is nowhere even to report the failure.
    if (world == nullptr)
        return;
    Log& log = world->log();
    log.Info("[ReportSystem] Нажата кнопка репорта на игрока: " + detail::LogSafe(targetName) +
             " (ID: " + detail::LogSafe(targetId) + ")");
    if (targetId.empty()) {
        log.Warning("[ReportSystem] Невозможно открыть жалобу: ID игрока пустой!");
        return;
    }
    ReportPopupUI* form = Get();
    if (form == nullptr) {
        log.Error(
            "[ReportSystem] Ошибка! Скрипт ReportPopupUI не найден на сцене (Instance равен "
            "null).");
        return;
    }
    form->Open(std::string(targetId), std::string(targetName));
}

}  // namespace sk
