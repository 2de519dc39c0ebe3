#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/screens/BaseScreen.h"
#include "core/shop/PromoCodeData.h"
#include "core/shop/PromoCodeTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace sk {

// The menu screen where the player types a promo code and, when it is valid,
// receives coins (and, for codes so configured, a shop item). The codes come
// from the content's table; which codes were used on this device and how many
// uses a limited code has left live in the preference store.
class PromoCodeManager : public BaseScreen {
public:
    using PromoCodeData = sk::PromoCodeData;

    static constexpr const char* kUsesLeftPrefix = "Promo_UsesLeft_";
    static constexpr const char* kCurrencyBalanceKey = "CurrencyBalance";
    static constexpr float kPunchScale = 1.15f;
    static constexpr float kPunchDuration = 0.1f;

    static constexpr const char* kEnterCode = "Please enter a promo code.";
    static constexpr const char* kInvalidCode = "Invalid promo code.";
    static constexpr const char* kExpired = "This promo code has expired.";
    static constexpr const char* kNoUsesLeft = "This promo code has no uses left.";
    static constexpr const char* kAlreadyUsed = "You have already used this promo code.";
    static constexpr const char* kNotGranted =
        "The reward cannot be given right now. Please try again later.";

    // ---- set on the template ----
    Handle<GameObject> _mainWindow;
    Handle<GameObject> _rewardWindow;
    Handle<InputField> _promoCodeInputField;
    Handle<Button> _applyPromoCodeButton;
    Handle<Text> _statusLabel;
    Handle<Transform> _globalBalanceTarget;
    Handle<Text> _rewardLabel;
    Handle<Text> _rewardLabelSuccess;
    float _rewardDisplayTime = 3.0f;
    std::string _validPromoCodeText = "Promo code applied successfully!";
    std::string _appliedCodesKey = "AppliedPromoCodes";
    // Content: the JSON text of the code table (see PromoCodeTable).
    std::string codeTableJson;

    PromoCodeTable codeTable;
    std::vector<std::string> usedCodes;  // compared ignoring case

    static void DeclareMessages(MessageTable& t);

    void Awake() override;
    void Start() override;

    void BuildCodeTable();
    void LoadUsedCodes();
    void LoadUsesLeft();
    void ApplyPromoCode();
    void ShowStatus(const std::string& text);
    void SaveUsesLeft(const std::string& code, int uses);
    void SaveUsedCodes();
    bool IsUsed(std::string_view code) const;

    // False (nothing granted) when the reward cannot be given now.
    bool GrantReward(const PromoCodeData& data);
    void GrantItem(const std::string& itemId);
    Routine ShowRewardRoutine(PromoCodeData data);
    void Punch(Transform* target);
    void PunchBalance();
    Routine PunchRoutine(Handle<Transform> target);
    void ShowMainWindow();

    // "+25 Coins\n" and/or "Secret Item Unlocked!".
    static std::string RewardText(const PromoCodeData& data);

private:
    Coroutine punch_;
};

}  // namespace sk
