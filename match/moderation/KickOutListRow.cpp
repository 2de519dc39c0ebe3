/*
 * Fills one row of the moderation list and turns its button presses into calls on the owning
 * window. The name setters all go through ShowName, while Setup records whom the row is about and
 * wires the buttons. The handlers read the row's fields at the moment of the press, so later
 * changes to them take effect without binding again. Kicks and inspection go by view id; bans,
 * mutes and reports go by user id.
 */
#include "match/moderation/KickOutListRow.h"

#include "core/catalogue/BadgeManager.h"
#include "core/session/AccountInfoManager.h"
#include "hud/players/ReportPopupUI.h"
#include "match/moderation/KickOutWindow.h"
#include "platform/base/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/ui/RichText.h"

namespace sk {

namespace {

void Show(const Handle<Button>& button, bool shown) {
    if (Button* b = button.Get())
        b->gameObject().SetActive(shown);
}

void Bind(const Handle<Button>& button, KickOutListRow& row, std::function<void()> action) {
    if (Button* b = button.Get())
        b->onClick.AddListener(row, std::move(action));
}

}  // namespace

void KickOutListRow::SetIndex(int index) {
    if (Text* text = indexText.Get())
        text->SetText(std::to_string(index));
}

void KickOutListRow::ShowName(std::string_view tag, std::string_view name) {
    // The raw name is kept, even when empty, because IsBannedRow and OpenReport work on it. Only
    // the displayed text gets the tag, the neutralised name or the fallback.
    playerName = std::string(name);
    if (Text* text = playerNameText.Get()) {
        text->SetSupportRichText(true);
        text->SetText(std::string(tag) +
                      RichText::Neutralise(name.empty() ? std::string_view(kUnknownPlayer) : name));
    }
}

void KickOutListRow::SetPlayerName(std::string_view name) {
    ShowName("", name);
}

void KickOutListRow::SetPlayerNameWithBadge(std::string_view name, std::string_view badge) {
    ShowName(BadgeManager::GetBadgeTag(badge), name);
}

void KickOutListRow::SetPlayerNameWithBadgeId(std::string_view name, PlayerBadge badge) {
    ShowName(BadgeManager::GetBadgeTagById(badge), name);
}

// Both tests are needed: a player in the room may be nicknamed "[BANNED] x", but that row carries
// a real view id instead of -1.
bool KickOutListRow::IsBannedRow() const {
    return playerViewId == -1 && Format::StartsWith(playerName, kBannedPrefix);
}

void KickOutListRow::Setup(KickOutWindow& owner, std::string id, bool muted, bool admin) {
    window = &owner;
    userId = std::move(id);
    isMuted = muted;
    // Without this, a second Setup on the same row would leave the old handlers in place and one
    // press would act twice.
    ClearButtons();
    Show(kickButton, admin);
    Show(banButton, admin);
    Show(muteButton, true);
    Show(reportButton, true);
    Show(inspectButton, true);
    Bind(kickButton, *this, [this] {
        if (KickOutWindow* w = window.Get())
            w->KickPlayer(playerViewId);
    });
    Bind(banButton, *this, [this] {
        KickOutWindow* w = window.Get();
        if (w == nullptr)
            return;
        // One button serves both directions: a row named "[BANNED] u1" with view id -1 unbans u1,
        // any other row bans its user.
        if (IsBannedRow())
            w->UnbanUser(userId);
        else
            w->BanUser(userId);
    });
    Bind(muteButton, *this, [this] {
        KickOutWindow* w = window.Get();
        if (w == nullptr)
            return;
        if (isMuted)
            w->UnmuteUser(userId);
        else
            w->MuteUser(userId);
    });
    Bind(reportButton, *this, [this] { OpenReport(); });
    Bind(inspectButton, *this, [this] { Inspect(); });
}

void KickOutListRow::ClearButtons() {
    for (const Handle<Button>* button :
         {&kickButton, &banButton, &muteButton, &reportButton, &inspectButton}) {
        if (Button* b = button->Get())
            b->onClick.RemoveAllListeners();
    }
}

void KickOutListRow::OpenReport() {
    ReportPopupUI::OpenFor(userId, playerName);
}

void KickOutListRow::Inspect() {
    AccountInfoManager* card = (*AccountInfoManager::Instance).Get();
    if (card == nullptr) {
        world().log().Error("[InspectSystem] AccountInfoManager не найден на сцене!");
        return;
    }
    const NetworkView* view = NetworkView::Find(playerViewId);
    if (view == nullptr)
        return;
    // The card receives a pointer to this local copy, which lasts only until the call returns.
    if (const std::optional<Player> owner = view->Owner())
        card->ShowProfile(&*owner);
}

}  // namespace sk
