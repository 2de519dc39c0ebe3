#pragma once

#include "core/screens/BaseScreen.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/InputField.h"

namespace sk {

// The settings screen: the graphics widgets live on it; leaving it keeps the
// nickname typed in its field.
class SettingsScreen : public BaseScreen {
public:
    Handle<InputField> nameInput;

    static void DeclareMessages(MessageTable& t);

    void OnShow() override;
    void MoveToPreviousScreen() override;
};

}  // namespace sk
