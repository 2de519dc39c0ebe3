#pragma once

#include <string>

#include "platform/base/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace sk {

// The sign-in form. Widget fields are set by the scene builder; any that is
// not set is skipped.
class LoginView : public MonoBehaviour {
public:
    Handle<InputField> loginInput;
    Handle<InputField> passwordInput;
    Handle<Toggle> rememberMeToggle;
    Handle<Button> loginButton;
    Handle<Button> registerButton;
    Handle<Button> generatePasswordButton;
    Handle<Button> togglePasswordVisibilityButton;
    Handle<Text> statusMessageText;
    Color errorColor{1.0f, 0.0f, 0.0f, 1.0f};
    Color successColor{0.0f, 1.0f, 0.0f, 1.0f};
    Handle<GameObject> loadingOverlay;
    Handle<Text> loadingOverlayText;
    Handle<GameObject> instructionsPanel;
    Handle<Button> openInstructionsButton;
    Handle<Button> closeInstructionsButton;

    // Shows or hides the busy overlay; the controls work exactly when idle.
    void SetBusy(bool busy, const std::string& text);
    void ShowMessage(const std::string& text, bool isError);
    void ToggleInstructions(bool show);
};

}  // namespace sk
