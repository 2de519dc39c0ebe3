#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace sk {

// The report form: a reason and a comment about a player, sent to the
// operators through the report manager. One per run, kept across scenes.
class ReportPopupUI : public MonoBehaviour {
public:
    static constexpr std::array<const char*, 6> kReasons{
        "Выберите причину...", "Использование читов",     "Токсичное поведение",
        "Спам/Реклама",        "Порча игры (Гриферство)", "Другое (напишите снизу)",
    };
    static constexpr const char* kNoCategory = "Без категории";
    static constexpr const char* kCommentSeparator = " | Комментарий: ";
    static constexpr const char* kTitle = "Жалоба на игрока: ";

    static WorldStatic<Handle<ReportPopupUI>> Instance;
    static ReportPopupUI* Get() { return (*Instance).Get(); }

    Handle<GameObject> contentPanel;
    Handle<Dropdown> reasonDropdown;
    Handle<InputField> commentInput;
    Handle<Button> submitButton;
    Handle<Button> cancelButton;
    Handle<Text> targetPlayerNameText;
    std::string targetPlayerId;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Open(const std::string& targetId, const std::string& targetName);
    void ClosePopup();
    void Submit();
    void FillReasons();

    // A row's report button (players list and moderation window): logs the
    // press and opens the form for that player, or says why it cannot.
    static void OpenFor(std::string_view targetId, std::string_view targetName);

private:
    bool primary_ = false;
};

}  // namespace sk
