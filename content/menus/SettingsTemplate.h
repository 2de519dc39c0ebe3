#pragma once

namespace sk {

class GameObject;

// The settings screen as a template: the nickname and the graphics widgets.
class SettingsTemplate {
public:
    static constexpr const char* kName = "GameSettingsScreen";

    static void Build(GameObject& root);
    static void Register();
};

}  // namespace sk
