/*
 * Runs a match of several clients for combat tests, on top of MatchBed. The constructor prepares
 * the weapon templates and a catalogue in each world, and Start then waits until the characters
 * are armed. After that, tests place characters and ask whether the clients agree. The helpers
 * that wait report failure by returning false, so a test has to assert on them.
 */
#include "character/testing/CombatBed.h"

#include "character/motor/BodyPartDmgReceiver.h"
#include "content/catalogue/CatalogueContent.h"
#include "content/weapons/WeaponTemplates.h"
#include "platform/engine/GameObject.h"

namespace sk::testing {

namespace {

// The largest horizontal distance from its target at which a copy counts as arrived.
constexpr float kSettled = 0.05f;

}  // namespace

CombatBed::CombatBed(std::size_t players, int streamRate) {
    // The catalogue finds the weapon templates when they are registered first.
    WeaponTemplates::RegisterAll();
    bed_ = std::make_unique<MatchBed>(players, streamRate);
    for (std::size_t i = 0; i < players; ++i) {
        bed_->On(i, [&] {
            World::BuildScope build(bed_->world(i));
            CatalogueContent::CreateDataModel();
        });
    }
}

bool CombatBed::Start(GameMode mode, MapID map) {
    if (!bed_->StartMatch(mode, map))
        return false;
    // Checks each player's copy on each client, so 3 players mean 9 copies. A true result means
    // that all of them exist and hold a weapon.
    return bed_->StepUntil([&] {
        for (std::size_t i = 0; i < size(); ++i) {
            for (std::size_t j = 0; j < size(); ++j) {
                const CharacterMotor* copy = bed_->CopyOf(i, j);
                if (copy == nullptr || copy->playerWeaponManager->CurrentWeapon() == nullptr)
                    return false;
            }
        }
        return true;
    });
}

void CombatBed::StepSeconds(float seconds) {
    bed_->harness.StepSeconds(seconds);
}

bool CombatBed::AllSeeHp(std::size_t of, float hp) {
    for (std::size_t i = 0; i < size(); ++i) {
        // An exact comparison: a copy showing 99.99 does not match 100.
        if (Copy(i, of).GetHitPoints() != hp)
            return false;
    }
    return true;
}

bool CombatBed::Settled(std::size_t of, Vector3 at) {
    for (std::size_t i = 0; i < size(); ++i) {
        const Vector3 p = Copy(i, of).transform().position();
        // Height is dropped from both points, so a character that falls to the ground after being
        // placed still settles. For a target of (1, 5, 2), a copy at (1.03, 0, 2) is 0.03 away and
        // counts.
        if (Vector3::Distance(Vector3(p.x, 0, p.z), Vector3(at.x, 0, at.z)) > kSettled)
            return false;
    }
    return true;
}

bool CombatBed::Place(std::size_t of, Vector3 at, float yaw) {
    On(of, [&] { Ours(of).transform().SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0)); });
    // The wait covers the position alone; the yaw on the copies is not checked.
    return StepUntil([&] { return Settled(of, at); }, 120);
}

bool CombatBed::PlaceAll(const std::vector<Vector3>& at) {
    // A copy on its way to its place may brush another player aside, so the
    // players are placed again once every copy has arrived.
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < at.size() && i < size(); ++i)
            On(i, [&] { Ours(i).transform().SetPosition(at[i]); });
        const bool settled = StepUntil(
            [&] {
                // All players are tested in the same poll, so one who was pushed away after
                // arriving makes it fail. Surplus positions are ignored, and players without one
                // are not moved. Three rounds of 120 frames bound the wait at 360.
                for (std::size_t i = 0; i < at.size() && i < size(); ++i) {
                    if (!Settled(i, at[i]))
                        return false;
                }
                return true;
            },
            120);
        if (settled)
            return true;
    }
    return false;
}

Vector3 CombatBed::Hitbox(CharacterMotor& character, const char* name) {
    for (auto* part : character.GetComponentsInChildren<BodyPartDmgReceiver>(true)) {
        if (part->gameObject().name() == name)
            return part->transform().position();
    }
    // A name that matches no part falls back to the character's own position, so a misspelt name
    // gives a plausible point and no error.
    return character.transform().position();
}

bool CombatBed::NoDroppedCalls() {
    for (std::size_t i = 0; i < size(); ++i) {
        if (!bed_->DroppedCallWarnings(i).empty())
            return false;
    }
    return true;
}

}  // namespace sk::testing
