#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "character/motor/CharacterMotor.h"
#include "match/controller/testing/MatchBed.h"

namespace sk::testing {

// A match of N players on the stand-in characters with the catalogue (so
// weapons carry their damage) and the map's projectile pool, for tests of
// what one character does to another, looked at on every client.
class CombatBed {
public:
    explicit CombatBed(std::size_t players, int streamRate = 20);

    // Hosts and fills the match; every character draws its start weapon.
    bool Start(GameMode mode = GameMode::PvP, MapID map = MapID::Dust2);

    MatchBed& bed() { return *bed_; }
    std::size_t size() const { return bed_->size(); }
    template <class Fn>
    void On(std::size_t i, Fn&& fn) {
        bed_->On(i, std::forward<Fn>(fn));
    }
    void Step(int frames = 1) { bed_->Step(frames); }
    void StepSeconds(float seconds);
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        return bed_->StepUntil(done, maxFrames);
    }

    // World i's copy of player `of`'s character; `Ours(i)` the owner's.
    CharacterMotor& Copy(std::size_t world, std::size_t of) { return *bed_->CopyOf(world, of); }
    CharacterMotor& Ours(std::size_t i) { return *bed_->Ours(i); }
    int View(std::size_t of) { return bed_->Ours(of)->GetViewId(); }
    // Every client's copy of `of` shows `hp`.
    bool AllSeeHp(std::size_t of, float hp);

    // The owner stands its character at `at` facing `yaw`; returns once
    // every copy stands there too.
    bool Place(std::size_t of, Vector3 at, float yaw = 0.0f);
    // Every character at once, then waits for all copies.
    bool PlaceAll(const std::vector<Vector3>& at);

    // The world position of a character's body-part collider by name
    // ("BodyHitbox", "HeadHitbox").
    static Vector3 Hitbox(CharacterMotor& character, const char* name);
    // No world logged a dropped, refused or forged call.
    bool NoDroppedCalls();

private:
    bool Settled(std::size_t of, Vector3 at);
    std::unique_ptr<MatchBed> bed_;
};

}  // namespace sk::testing
