#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"

namespace sk {

class ShopItem;

// Dresses a character: every wearable of a slot is a hidden child (a ShopItem)
// under the slot's container on the template; wearing shows the one whose
// catalogue id matches and hides the one worn before.
class PlayerClothingManager : public MonoBehaviour {
public:
    // ---- set on the template (the earrings container may be missing) ----
    Handle<Transform> hatsContainer;
    Handle<Transform> shoesContainer;
    Handle<Transform> gunsContainer;
    Handle<Transform> beaksContainer;
    Handle<Transform> eyesContainer;
    Handle<Transform> packsContainer;
    Handle<Transform> tailsContainer;
    Handle<Transform> suitsContainer;
    Handle<Transform> earringsContainer;
    Handle<Transform> HeadContainer;

    // ---- the item shown last per slot ----
    Handle<ShopItem> lastHat;
    Handle<ShopItem> lastShoes;
    Handle<ShopItem> lastEyes;
    Handle<ShopItem> lastBeak;
    Handle<ShopItem> lastPack;
    Handle<ShopItem> lastTail;
    Handle<ShopItem> lastSuit;
    Handle<ShopItem> lastEarring;

    // An id the slot does not hold leaves the slot as it is.
    void WearHat(std::string_view id) { Wear(hatsContainer, lastHat, id); }
    void WearShoes(std::string_view id) { Wear(shoesContainer, lastShoes, id); }
    void WearEyes(std::string_view id) { Wear(eyesContainer, lastEyes, id); }
    void WearBeak(std::string_view id) { Wear(beaksContainer, lastBeak, id); }
    void WearPack(std::string_view id) { Wear(packsContainer, lastPack, id); }
    void WearSuit(std::string_view id) { Wear(suitsContainer, lastSuit, id); }
    void WearTail(std::string_view id) { Wear(tailsContainer, lastTail, id); }
    void WearEarring(std::string_view id) { Wear(earringsContainer, lastEarring, id); }

    // The items under a slot container, inactive ones included, in hierarchy
    // order; empty without the container.
    std::vector<ShopItem*> GetHats() const { return ItemsOf(hatsContainer); }
    std::vector<ShopItem*> GetShoes() const { return ItemsOf(shoesContainer); }
    std::vector<ShopItem*> GetEyes() const { return ItemsOf(eyesContainer); }
    std::vector<ShopItem*> GetBeaks() const { return ItemsOf(beaksContainer); }
    std::vector<ShopItem*> GetPacks() const { return ItemsOf(packsContainer); }
    std::vector<ShopItem*> GetSuits() const { return ItemsOf(suitsContainer); }
    std::vector<ShopItem*> GetTails() const { return ItemsOf(tailsContainer); }
    std::vector<ShopItem*> GetEarrings() const { return ItemsOf(earringsContainer); }

    // Called when the spawn data is read; the team's look needs nothing here.
    void SetTeamLook(bool isTeamA, int viewId) {
        (void)isTeamA;
        (void)viewId;
    }
    // Hides (or shows again) every renderer of the body and what it wears,
    // while the character lies dead.
    void SetBodyHidden(bool hidden);
    // The head container off and on (own character in first-person view).
    void HideHead();
    void ShowHead();

private:
    static std::vector<ShopItem*> ItemsOf(const Handle<Transform>& container);
    static void Wear(const Handle<Transform>& container, Handle<ShopItem>& last,
                     std::string_view id);
};

}  // namespace sk
