#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/InputField.h"

namespace sk {

// Watches an input field and shows a warning panel while its text holds a
// listed word (a whole piece between blanks). The text itself is never
// changed or blocked.
class BadWordChecker : public MonoBehaviour {
public:
    Handle<InputField> inputField;
    Handle<GameObject> warningPanel;
    std::vector<std::string> badWords;
    bool useIgnoreCase = true;

    void Start() override;
    void OnDestroy() override;

    // Whether `text` holds a listed word under the checker's case rule.
    bool ContainsBadWord(std::string_view text) const;
    // Shows or hides the panel for `text` (the input's change handler).
    void CheckText(const std::string& text);
};

}  // namespace sk
