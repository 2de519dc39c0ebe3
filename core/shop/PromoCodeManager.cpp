/*
 * Checks a typed code against a table, grants its coins or item, records the use on the device and
 * shows a reward window for a while. Awake builds the table and reads the used codes; Start then
 * lays the stored use counts over the table, so the table must exist by then. ApplyPromoCode runs
 * the checks, and only a successful GrantReward leads to the use being recorded. The window, the
 * coin flight and the balance's scale punch are display only and follow after the reward is given.
 */
#include "core/shop/PromoCodeManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/catalogue/LocalStore.h"
#include "core/shop/CloudShopSave.h"
#include "core/shop/CoinFlightLink.h"
#include "platform/base/Format.h"
#include "platform/base/Mathf.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace sk {

void PromoCodeManager::DeclareMessages(MessageTable& t) {
    t.Add("ApplyPromoCode", &PromoCodeManager::ApplyPromoCode);
}

void PromoCodeManager::Awake() {
    BaseScreen::Awake();
    BuildCodeTable();
    LoadUsedCodes();
}

void PromoCodeManager::Start() {
    LoadUsesLeft();
    if (Button* button = _applyPromoCodeButton.Get()) {
        Handle<PromoCodeManager> self(this);
        button->onClick.AddListener(*this, [self] {
            if (self)
                self->ApplyPromoCode();
        });
    }
    if (GameObject* reward = _rewardWindow.Get())
        reward->SetActive(false);
}

void PromoCodeManager::BuildCodeTable() {
    // Reset first, so an empty or unreadable table text leaves no entries and every code is
    // refused.
    codeTable = PromoCodeTable();
    if (codeTableJson.empty()) {
        Debug::LogWarning("[PromoCode] No promo-code table is set; every code is refused.");
        return;
    }
    std::string error;
    if (auto table = PromoCodeTable::Parse(codeTableJson, error)) {
        codeTable = std::move(*table);
    } else {
        Debug::LogError("[PromoCode] The promo-code table cannot be read: " + error);
    }
}

bool PromoCodeManager::IsUsed(std::string_view code) const {
    return std::any_of(usedCodes.begin(), usedCodes.end(), [&](const std::string& used) {
        return Format::EqualsIgnoreCase(used, code);
    });
}

void PromoCodeManager::LoadUsedCodes() {
    usedCodes.clear();
    if (!PlayerPrefs::HasKey(_appliedCodesKey))
        return;
    const std::string stored = PlayerPrefs::GetString(_appliedCodesKey);
    if (stored.empty())
        return;
    // Blank pieces and repeats that differ only in case are dropped: "AB,ab,,CD" loads as AB and
    // CD.
    for (std::string& piece : Format::Split(stored, ",")) {
        if (!piece.empty() && !IsUsed(piece))
            usedCodes.push_back(std::move(piece));
    }
}

void PromoCodeManager::LoadUsesLeft() {
    // The stored count wins over the table's. A limited code seen for the first time has its table
    // count written, so a later change of that number in the table does not reach a device that
    // already holds one.
    for (PromoCodeTable::Entry& entry : codeTable.entries()) {
        if (entry.data.UsesLeft == PromoCodeData::kUnlimitedUses)
            continue;
        const std::string key = kUsesLeftPrefix + entry.code;
        if (PlayerPrefs::HasKey(key))
            entry.data.UsesLeft = PlayerPrefs::GetInt(key, entry.data.UsesLeft);
        else
            SaveUsesLeft(entry.code, entry.data.UsesLeft);
    }
}

void PromoCodeManager::SaveUsesLeft(const std::string& code, int uses) {
    PlayerPrefs::SetInt(kUsesLeftPrefix + code, uses);
    PlayerPrefs::Save();
}

void PromoCodeManager::SaveUsedCodes() {
    PlayerPrefs::SetString(_appliedCodesKey, Format::Join(",", usedCodes));
    PlayerPrefs::Save();
}

void PromoCodeManager::ShowStatus(const std::string& text) {
    if (Text* label = _statusLabel.Get())
        label->SetText(text);
    else
        Debug::Log(text);
}

void PromoCodeManager::ApplyPromoCode() {
    InputField* input = _promoCodeInputField.Get();
    if (input == nullptr)
        return;
    const std::string code = Format::Trim(input->text());
    if (code.empty()) {
        ShowStatus(kEnterCode);
        return;
    }
    // A code above the length limit is not looked up and gets the same message as an unknown one.
    PromoCodeTable::Entry* entry =
        code.size() <= PromoCodeTable::kMaxCodeLength ? codeTable.Find(code) : nullptr;
    if (entry == nullptr) {
        ShowStatus(kInvalidCode);
        return;
    }
    PromoCodeData& data = entry->data;
    // The expiry moment itself still counts as valid; only a later time is refused.
    if (data.ExpiryDate && Time::utcNowPoint() > *data.ExpiryDate) {
        ShowStatus(kExpired);
        return;
    }
    if (data.UsesLeft <= 0) {
        ShowStatus(kNoUsesLeft);
        return;
    }
    if (data.CanBeUsedOnce && IsUsed(code)) {
        ShowStatus(kAlreadyUsed);
        return;
    }
    // The code is spent only once its reward has been given.
    if (!GrantReward(data))
        return;
    // The unlimited value is a marker and must not be decremented: one less would look like an
    // ordinary limited count and be stored as such.
    if (data.UsesLeft != PromoCodeData::kUnlimitedUses) {
        --data.UsesLeft;
        // Saved under the table's spelling and not the typed one, because LoadUsesLeft builds its
        // key from the entry.
        SaveUsesLeft(entry->code, data.UsesLeft);
    }
    if (data.CanBeUsedOnce) {
        // Kept as the player typed it; IsUsed ignores case, so another spelling is still
        // recognised.
        usedCodes.push_back(code);
        SaveUsedCodes();
    }
}

bool PromoCodeManager::GrantReward(const PromoCodeData& data) {
    const bool givesCoins = data.BonusAmount > 0;
    // Checked before anything is handed out, so false means that neither coins nor item were given
    // and the code can be tried again.
    if (givesCoins && (*LocalStore::instance).Get() == nullptr) {
        Debug::LogWarning(
            "[PromoCode] No coin store: the reward is not given and the code "
            "stays unused.");
        ShowStatus(kNotGranted);
        return false;
    }
    if (givesCoins) {
        // Added in 64 bits and capped, since an int could overflow: 2147483600 + 100 gives
        // 2147483700, which is stored as 2147483647.
        const std::int64_t sum =
            static_cast<std::int64_t>(LocalStore::GetBalance()) + data.BonusAmount;
        LocalStore::SetBalance(
            static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max())));
        // The balance is read back from the store, so the preference holds what the store reports
        // and not the sum worked out here.
        PlayerPrefs::SetInt(kCurrencyBalanceKey, LocalStore::GetBalance());
        PlayerPrefs::Save();
    }
    if (data.GivesItem && !data.ItemId.empty())
        GrantItem(data.ItemId);
    // On an inactive object only the reward window is skipped; the reward is already given, so the
    // result is still true.
    if (gameObject().activeInHierarchy())
        StartCoroutine(ShowRewardRoutine(data));
    return true;
}

void PromoCodeManager::GrantItem(const std::string& itemId) {
    if (CloudShopSave* shop = (*CloudShopSave::instance).Get()) {
        shop->AddPurchaseAndApply(itemId);
    } else {
        // The same key and value that ItemOwnership reads for an id without a catalogue entry, so
        // the item counts as owned there.
        PlayerPrefs::SetInt(itemId + "_", 1);
        PlayerPrefs::Save();
    }
    Debug::Log("[PromoCode] Предмет " + itemId + " успешно выдан игроку!");
}

std::string PromoCodeManager::RewardText(const PromoCodeData& data) {
    std::string text;
    // 500 coins with an item give "+500 Coins" and, on the next line, "Secret Item Unlocked!".
    if (data.BonusAmount > 0)
        text += Format::String("+{0} Coins\n", data.BonusAmount);
    if (data.GivesItem)
        text += "Secret Item Unlocked!";
    return text;
}

// `data` is taken by value because the routine goes on after its caller has returned; a reference
// into the code table could dangle during the wait.
Routine PromoCodeManager::ShowRewardRoutine(PromoCodeData data) {
    if (GameObject* main = _mainWindow.Get())
        main->SetActive(false);
    GameObject* reward = _rewardWindow.Get();
    if (reward != nullptr)
        reward->SetActive(true);
    if (Text* headline = _rewardLabelSuccess.Get())
        headline->SetText(_validPromoCodeText);
    if (Text* label = _rewardLabel.Get())
        label->SetText(RewardText(data));

    Transform* target = _globalBalanceTarget.Get();
    const CoinFlightLink& coins = CoinFlightLink::Current();
    if (data.BonusAmount > 0 && target != nullptr && coins.connected()) {
        // The coins start at the reward window, or at this screen when there is none.
        const Vector3 from =
            reward != nullptr ? reward->transform().position() : transform().position();
        Handle<PromoCodeManager> self(this);
        coins.PlayCoinFlight(from, *target, [self] {
            if (self)
                self->PunchBalance();
        });
    }

    co_await WaitForSeconds{_rewardDisplayTime};
    // Looked up again through the handle, as the window may have been destroyed during the wait
    // and `reward` would then dangle.
    if (GameObject* shown = _rewardWindow.Get())
        shown->SetActive(false);
    ShowMainWindow();
}

void PromoCodeManager::ShowMainWindow() {
    if (GameObject* main = _mainWindow.Get())
        main->SetActive(true);
}

void PromoCodeManager::PunchBalance() {
    Punch(_globalBalanceTarget.Get());
}

void PromoCodeManager::Punch(Transform* target) {
    if (target == nullptr || !gameObject().activeInHierarchy())
        return;
    // Only one punch runs at a time; two would set the same scale against each other in every
    // frame.
    if (punch_)
        StopCoroutine(punch_);
    punch_ = StartCoroutine(PunchRoutine(Handle<Transform>(target)));
}

Routine PromoCodeManager::PunchRoutine(Handle<Transform> target) {
    if (!target)
        co_return;
    target->SetLocalScale(Vector3(kPunchScale, kPunchScale, kPunchScale));
    float elapsed = 0.0f;
    while (elapsed < kPunchDuration) {
        elapsed += Time::deltaTime();
        // Falls evenly from kPunchScale to 1: halfway through kPunchDuration it is midway between
        // them, and the clamp keeps a long last frame from going below 1.
        const float scale =
            Mathf::Lerp(kPunchScale, 1.0f, Mathf::Clamp01(elapsed / kPunchDuration));
        target->SetLocalScale(Vector3(scale, scale, scale));
        co_await NextFrame{};
        // The target can disappear between frames, so the handle is checked after each wait and
        // before the next write.
        if (!target)
            co_return;
    }
    // Ends at exactly 1 even if the loop body never ran.
    target->SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
}

}  // namespace sk
