#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/shop/tests/ShopTestBed.h"

namespace sk::shoptest {
namespace {

using Ids = std::vector<std::string>;

// Two devices of one account against one cloud.
class ShopDevicesTest : public ShopTestBed {
protected:
    ShopDevicesTest() : ShopTestBed(2) {}

    struct Device {
        CloudShopSave* shop = nullptr;
        CloudLoadoutSave* loadout = nullptr;
    };
    Device Ready(std::size_t device) {
        Storage(device);
        Device d{&Shop(device), nullptr};
        Catalogue(device);
        d.loadout = &Loadout(device);
        return d;
    }
    // What the main menu does after a sign-in: purchases, then the loadout.
    void SignInLoad(std::size_t device, Device& d) {
        auto shop = On(device, [&] { return d.shop->LoadShop(); });
        Await(shop);
        auto loadout = On(device, [&] { return d.loadout->LoadLoadout(); });
        Await(loadout);
    }
    static Ids Sorted(Ids ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    bool Settled(const Device& a, const Device& b) {
        return !a.shop->uploading() && !b.shop->uploading() && a.shop->GetPendingIds().empty() &&
               b.shop->GetPendingIds().empty();
    }
};

TEST_F(ShopDevicesTest, TwoDevicesOfOneAccountConvergeOnPurchasesAndLoadout) {
    const std::string user = SignUp(0, "twin");
    SignIn(1, "twin");
    Device phone = Ready(0);
    Device tablet = Ready(1);
    SignInLoad(0, phone);
    SignInLoad(1, tablet);

    // Both buy in the same frame, so their uploads overlap in the cloud.
    On(0, [&] {
        phone.shop->AddPurchase("crown");
        phone.shop->AddPurchase("robot");
    });
    On(1, [&] { tablet.shop->AddPurchase("rifle"); });
    ASSERT_TRUE(StepUntil([&] { return Settled(phone, tablet); }, 200));
    EXPECT_EQ(Sorted(CloudList(user, "boughtItems")), (Ids{"crown", "rifle", "robot"}));

    // The phone equips what it bought and pushes its loadout.
    On(0, [&] {
        StorageController::SetHat("crown");
        (*StorageController::instance)->SetSelectedPlayer("robot");
        phone.loadout->SaveLoadout();
    });
    Step(3);

    // Each device's next sign-in sees the same purchases and look.
    for (std::size_t device : {0u, 1u}) {
        Restart(device);
        SignIn(device, "twin");
    }
    phone = Ready(0);
    tablet = Ready(1);
    SignInLoad(0, phone);
    SignInLoad(1, tablet);
    EXPECT_EQ(Sorted(phone.shop->GetPurchasedIds()), Sorted(tablet.shop->GetPurchasedIds()));
    EXPECT_EQ(Sorted(tablet.shop->GetPurchasedIds()), (Ids{"crown", "rifle", "robot"}));
    for (std::size_t device : {0u, 1u}) {
        SCOPED_TRACE(device);
        EXPECT_EQ(Pref(device, "Hat"), "crown");
        EXPECT_EQ(Pref(device, "SelectedPlayer"), "robot");
        for (const char* id : {"crown", "robot", "rifle"})
            EXPECT_TRUE(Owned(device, id)) << id;
    }
    Step(5);
    EXPECT_TRUE(Settled(phone, tablet));
}

}  // namespace
}  // namespace sk::shoptest
