#pragma once

#include <string>
#include <string_view>

#include "core/screens/BaseScreen.h"
#include "platform/cloud/CloudValue.h"
#include "platform/engine/Future.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Text.h"

namespace sk {

// The account screen: the signed-in player's own figures as the cloud record
// holds them (all keys read at once), each value taken as a number or as text.
class AccountInfoScreen : public BaseScreen {
public:
    static constexpr const char* kErrorPrefix =
        "[AccountInfoScreen] Ошибка загрузки информации об аккаунте: ";

    // ---- set in the scene; only the nickname and the login are required ----
    Handle<Text> nicknameText;
    Handle<Text> levelText;
    Handle<Text> loginText;
    Handle<Text> hoursText;
    Handle<Text> killsText;
    Handle<Text> deathsText;
    Handle<Text> assistsText;
    Handle<Text> bestChickJumpText;

    static void DeclareMessages(MessageTable& t);

    Routine StartRoutine() override;
    Task<> LoadAccountInfo();
    // Fills the texts from a loaded record (the load's second half).
    void ShowRecord(const CloudValues& record);

    static int ParseIntOrDefault(std::string_view text, int fallback);
    static float ParseFloatOrDefault(std::string_view text, float fallback);
    // "Best ChickJump: 01:15.50", or "Best ChickJump: ---" for no time.
    static std::string FormatBestChickJump(float seconds);
    static void DestroyObjectByName(const std::string& name);

    bool loaded() const { return loaded_; }

private:
    bool loaded_ = false;
};

}  // namespace sk
