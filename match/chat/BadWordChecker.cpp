/*
 * On each change of the input, the text is trimmed, split at single blanks and compared piece by
 * piece with the listed words, and the outcome shows or hides the warning panel. The listener is
 * registered under this component once both handles have been checked, and removed under the same
 * key on destruction.
 */
#include "match/chat/BadWordChecker.h"

#include "platform/base/Format.h"
#include "platform/engine/World.h"

namespace sk {

void BadWordChecker::Start() {
    if (!inputField) {
        world().log().Error("InputField " + gameObject().name());
        SetEnabled(false);
        return;
    }
    if (!warningPanel) {
        world().log().Error("Warning Panel " + gameObject().name());
        SetEnabled(false);
        return;
    }
    warningPanel->SetActive(false);
    inputField->onValueChanged.AddListener(*this,
                                           [this](const std::string& text) { CheckText(text); });
}

void BadWordChecker::OnDestroy() {
    if (InputField* field = inputField.Get())
        field->onValueChanged.RemoveListeners(*this);
}

bool BadWordChecker::ContainsBadWord(std::string_view text) const {
    auto fold = [this](std::string_view word) {
        return useIgnoreCase ? Format::ToLowerInvariant(word) : std::string(word);
    };
    // Pieces between single blanks, empty ones kept: "a  b" is "a", "", "b".
    for (const std::string& piece : Format::Split(fold(Format::Trim(text)), " ")) {
        for (const std::string& word : badWords) {
            if (piece == fold(word))
                return true;
        }
    }
    return false;
}

void BadWordChecker::CheckText(const std::string& text) {
    GameObject* panel = warningPanel.Get();
    // An empty list leaves the panel in whatever state it has instead of hiding it, so nothing is
    // compared.
    if (panel == nullptr || badWords.empty())
        return;
    panel->SetActive(!text.empty() && ContainsBadWord(text));
}

}  // namespace sk
