#include <gtest/gtest.h>

#include "character/damage/DamageReciver2.h"
#include "character/damage/IHealthOwner.h"
#include "character/motor/CharacterMotor.h"
#include "character/projectiles/GunBullet.h"
#include "character/projectiles/WeaponsPoolManager.h"
#include "character/weapons/FlameThrowerGun.h"
#include "character/weapons/tests/WeaponFixture.h"
#include "content/weapons/WeaponTemplates.h"
#include "hud/window/GameWindow.h"
#include "match/controller/testing/MatchBed.h"
#include "platform/physics/BoxCollider.h"

namespace sk {
namespace {

using testing::MatchBed;

// Two players in free-for-all with the catalogue weapons, pistols drawn.
class WeaponRoomTest : public ::testing::Test {
protected:
    WeaponRoomTest() {
        WeaponTemplates::RegisterAll();
        EXPECT_TRUE(bed_.StartMatch(GameMode::PvP, MapID::Dust2));
        bed_.Step(20);
    }
    MatchBed bed_{2};
};

// World 0 fires; world 1's copy of the pistol spawns its own bullet, along
// the muzzle, not toward world 1's own aim.
TEST_F(WeaponRoomTest, ACopyShootsAlongTheMuzzleAndOnlyTheOwnersBulletCounts) {
    CharacterMotor* shooter = bed_.Ours(0);
    CharacterMotor* copy = bed_.CopyOf(1, 0);
    ASSERT_NE(copy, nullptr);
    bed_.On(0, [&] {
        shooter->playerWeaponManager->bulletTargetPoint =
            shooter->transform().position() + Vector3(-20, 1, 5);
    });
    bed_.On(1, [&] { bed_.Ours(1)->playerWeaponManager->bulletTargetPoint = Vector3(50, 50, 50); });
    BaseWeaponScript* own = shooter->playerWeaponManager->CurrentWeapon();
    BaseWeaponScript* copied = copy->playerWeaponManager->CurrentWeapon();
    ASSERT_NE(own, nullptr);
    ASSERT_NE(copied, nullptr);
    bed_.On(0, [&] { own->Fire(); });
    bed_.On(1, [&] { copied->Fire(); });
    ASSERT_TRUE(own->lastBullet);
    ASSERT_TRUE(copied->lastBullet);
    EXPECT_TRUE(own->lastBullet->isOriginal);
    EXPECT_FALSE(copied->lastBullet->isOriginal);
    const Transform& muzzle = *copied->bulletPivots.front();
    // The copy's bullet leaves along the muzzle, give or take the pistol's spread.
    EXPECT_GT(Vector3::Dot(copied->lastBullet->transform().forward(), muzzle.forward()), 0.99f);
    const Vector3 toOwnTarget =
        (shooter->playerWeaponManager->bulletTargetPoint - own->bulletPivots.front()->position())
            .normalized();
    EXPECT_GT(Vector3::Dot(own->lastBullet->transform().forward(), toOwnTarget), 0.99f);
    EXPECT_EQ(copied->ammo, copied->MAX_AMMO) << "a copy spends no ammunition";
    EXPECT_EQ(own->ammo, own->MAX_AMMO - 1);
}

// A bullet that passes 2 m from our head flashes the near-miss overlay,
// unless it is our own.
TEST_F(WeaponRoomTest, ARemoteShotPassingOurHeadFlashesTheOverlayAndOursNever) {
    struct Case {
        const char* name;
        bool original;
        float side;
        bool flashes;
    };
    const Case cases[] = {
        {"another's shot 2 m beside our head", false, 2.0f, true},
        {"another's shot 4 m beside our head", false, 4.0f, false},
        {"our own shot 2 m beside our head", true, 2.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bed_.On(1, [&] {
            GameWindow* window = GameWindow::Get();
            window->lastSuppressionFlashTime = -1.0f;
            const Vector3 head = bed_.Ours(1)->transform().position() + Vector3(0, 1.5f, 0);
            const Vector3 from = head + Vector3(c.side, 0, -30);
            WeaponsPoolManager::Instance()->Shoot(BulletType::GunBullet, from, Quaternion::identity,
                                                  bed_.Ours(0)->networkView(), c.original);
            dynamic_cast<GunBullet*>(WeaponsPoolManager::Instance()->lastProjectile.Get())
                ->SetDamage(0.0f);
            EXPECT_EQ(window->lastSuppressionFlashTime >= 0.0f, c.flashes);
        });
    }
}

// A prop that counts the damage its receiver hands on.
struct BurnProbe : MonoBehaviour, IHealthOwner {
    float taken = 0;
    void ApplyDamage(float amount, int) override { taken += amount; }
    void AddHealth(float) override {}
};

// Every client that plays the shoot animation fires its copy of the
// flamethrower; only the copy on the owner's client burns what is in reach,
// so a hit is reported once.
TEST_F(WeaponRoomTest, TheFlamethrowerBurnsOnlyFromTheOwnersCopy) {
    struct Case {
        const char* name;
        std::size_t world;
        float burnt;
    };
    const Case cases[] = {
        {"the owner's copy", 0, 10.0f},
        {"another client's copy", 1, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterMotor* holder = bed_.CopyOf(c.world, 0);
        ASSERT_NE(holder, nullptr);
        bed_.On(c.world, [&] {
            auto& flame = testing::MakeWeapon<FlameThrowerGun>(holder->gameObject(), 0, 10.0f);
            flame.transform().SetLocalPosition(Vector3(0, 1, 1.5f));
            GameObject& target = GameObject::Create("Crate");
            target.transform().SetPosition(flame.transform().position() +
                                           flame.transform().forward() * 3.0f);
            target.AddComponent<BoxCollider>().SetSize(Vector3(0.5f, 0.5f, 0.5f));
            auto& probe = target.AddComponent<BurnProbe>();
            target.AddComponent<DamageReciver2>();
            flame.Fire();
            EXPECT_FLOAT_EQ(probe.taken, c.burnt);
            Object::DestroyImmediate(&target);
            Object::DestroyImmediate(&flame.gameObject());
        });
    }
}

}  // namespace
}  // namespace sk
