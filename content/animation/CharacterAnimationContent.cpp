#include "content/animation/CharacterAnimationContent.h"

#include <cmath>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "character/animation/AnimationsEventsHandler.h"
#include "character/animation/BoneAdjusters.h"
#include "character/animation/CharacterAnimation.h"
#include "character/animation/CharacterAudioController.h"
#include "character/animation/StandInPose.h"
#include "character/motor/CharacterMotor.h"
#include "content/models/StandInModels.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorControllerJson.h"
#include "platform/anim/AnimatorOverrideController.h"
#include "platform/engine/GameObject.h"

namespace sk {

namespace detail {
// A const at namespace scope is local to its own file unless declared extern, so the file that
// defines these needs an extern declaration as well.
extern const std::string_view kCharacterControllerJson;
extern const std::string_view kStandInClipsJson;
}  // namespace detail

namespace {

using Json = nlohmann::json;

// One step of the run.
constexpr float kFootstepSeconds = 0.3f;

// After loading, poses is non-null even for broken data, while controller may be null, in which
// case clipSets is empty. The transparent std::less<> lets ClipSet search with a string_view
// without building a string.
struct Loaded {
    std::shared_ptr<AnimatorController> controller;
    std::shared_ptr<const StandInClipPoses> poses;
    std::map<std::string, std::shared_ptr<AnimatorOverrideController>, std::less<>> clipSets;
    std::vector<std::string> errors;
};

// A null value fails too, so callers can pass value(..., Json()) and have a missing field refused
// like a bad one.
bool Finite(const Json& value) {
    return value.is_number() && std::isfinite(value.get<double>());
}

// [[time, x, y, z], ...] with finite numbers and rising times.
bool ReadKeys(const Json& keys, std::vector<StandInClipPoses::Key>& out) {
    if (!keys.is_array() || keys.empty())
        return false;
    // Starting below zero lets a first key at time 0 pass the rising check. Times 0, 0.2, 0.2 fail
    // at the third key, since equal times are refused; out then still holds the first two, so the
    // caller must drop it.
    float last = -1.0f;
    for (const Json& key : keys) {
        if (!key.is_array() || key.size() != 4)
            return false;
        for (const Json& n : key) {
            if (!Finite(n))
                return false;
        }
        StandInClipPoses::Key k;
        k.time = key[0].get<float>();
        k.value = Vector3(key[1].get<float>(), key[2].get<float>(), key[3].get<float>());
        if (k.time < 0.0f || k.time <= last)
            return false;
        last = k.time;
        out.push_back(k);
    }
    return true;
}

// A pose without a name or a track list is dropped whole, but a bad track costs only itself, so a
// clip can end up with fewer tracks than its entry lists, or with none.
std::shared_ptr<StandInClipPoses> ReadPoses(const Json& list, std::vector<std::string>& errors) {
    auto poses = std::make_shared<StandInClipPoses>();
    if (!list.is_array()) {
        errors.push_back("stand_in_clips.json: \"poses\" is not a list");
        return poses;
    }
    for (const Json& entry : list) {
        StandInClipPoses::Clip clip;
        if (!entry.contains("name") || !entry["name"].is_string() || !entry.contains("tracks") ||
            !entry["tracks"].is_array()) {
            errors.push_back("stand_in_clips.json: a pose without a name or tracks");
            continue;
        }
        clip.name = entry["name"].get<std::string>();
        for (const Json& t : entry["tracks"]) {
            StandInClipPoses::Track track;
            const bool rotation = t.contains("rotation");
            // If a track has both kinds, rotation wins; if it has neither, the null default is
            // refused by ReadKeys. One branch yields a temporary, so the result is a temporary as
            // well, and binding it to a const reference keeps it alive for the loop body.
            const Json& keys = rotation ? t["rotation"] : t.value("position", Json());
            if (!t.contains("bone") || !t["bone"].is_string() || !ReadKeys(keys, track.keys)) {
                errors.push_back("stand_in_clips.json: pose \"" + clip.name +
                                 "\" has a track without a bone or with bad keys");
                continue;
            }
            track.bone = t["bone"].get<std::string>();
            track.position = !rotation;
            clip.tracks.push_back(std::move(track));
        }
        poses->clips.push_back(std::move(clip));
    }
    return poses;
}

// A false result can leave clip partly filled, for instance when its second event is bad, so the
// caller must not use it then. A missing "loop" means false and missing "events" means none.
bool ReadClip(const Json& entry, AnimationClip& clip) {
    // The types are checked before the typed reads below, because nlohmann's get and value throw
    // when the stored type does not match.
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        !Finite(entry.value("length", Json())) || !entry.value("loop", Json(false)).is_boolean())
        return false;
    clip = AnimationClip(entry["name"].get<std::string>(), entry["length"].get<float>(),
                         entry.value("loop", false));
    for (const Json& e : entry.value("events", Json::array())) {
        if (!e.is_object() || !Finite(e.value("time", Json())) || !e.contains("function") ||
            !e["function"].is_string())
            return false;
        clip.AddEvent(e["time"].get<float>(), e["function"].get<std::string>());
    }
    // Zero and negative lengths are finite numbers and pass the first check, so they are refused
    // here.
    return clip.length > 0.0f;
}

// Needs loaded.controller to be set, since the sets are built on it; Data() makes sure of that.
void ReadClipSets(const Json& sets, Loaded& loaded) {
    if (!sets.is_object()) {
        loaded.errors.push_back("stand_in_clips.json: \"overrides\" is not a table");
        return;
    }
    for (const auto& [setName, replacements] : sets.items()) {
        auto set = std::make_shared<AnimatorOverrideController>(loaded.controller, setName);
        for (const auto& [original, entry] : replacements.items()) {
            AnimationClip clip;
            if (!ReadClip(entry, clip)) {
                loaded.errors.push_back("stand_in_clips.json: clip set \"" + setName +
                                        "\" has a bad clip for \"" + original + "\"");
                // Only this replacement is left out; the set is still registered with its other
                // clips.
                continue;
            }
            set->SetOverride(original, std::move(clip));
        }
        loaded.clipSets.emplace(setName, std::move(set));
    }
}

// The function-local static is filled once, by the first caller, and C++ makes other threads wait
// until that is done. Later calls return the same object.
const Loaded& Data() {
    static const Loaded loaded = [] {
        Loaded l;
        std::string error;
        l.controller = AnimatorControllerJson::Parse(detail::kCharacterControllerJson, &error);
        if (!l.controller)
            l.errors.push_back("character_controller.json: " + error);
        // The last argument turns exceptions off, so malformed text gives a discarded value,
        // tested below, instead of a throw.
        const Json clips = Json::parse(detail::kStandInClipsJson, nullptr, false);
        if (clips.is_discarded() || !clips.is_object()) {
            l.errors.push_back("stand_in_clips.json is not a JSON table");
            l.poses = std::make_shared<StandInClipPoses>();
            return l;
        }
        // The defaults differ on purpose of the check they meet: missing "poses" becomes null and
        // is reported as an error, while missing "overrides" becomes an empty table and is
        // accepted.
        l.poses = ReadPoses(clips.value("poses", Json()), l.errors);
        if (l.controller)
            ReadClipSets(clips.value("overrides", Json::object()), l);
        return l;
    }();
    return loaded;
}

}  // namespace

std::shared_ptr<AnimatorController> CharacterAnimationContent::Controller() {
    return Data().controller;
}

std::shared_ptr<const StandInClipPoses> CharacterAnimationContent::Poses() {
    return Data().poses;
}

// Callers asking for the same name share one override set rather than getting copies, so a change
// made through one pointer would show for the others.
std::shared_ptr<AnimatorOverrideController> CharacterAnimationContent::ClipSet(
    std::string_view name) {
    const auto& sets = Data().clipSets;
    auto found = sets.find(name);
    return found != sets.end() ? found->second : nullptr;
}

const std::vector<std::string>& CharacterAnimationContent::DataErrors() {
    return Data().errors;
}

// Works with incomplete data: without a controller the animator is left without one, and clip sets
// that were not read are passed on as nullptr.
void CharacterAnimationContent::AddTo(GameObject& root, GameObject& body) {
    std::shared_ptr<AnimatorController> controller = Controller();
    Animator& animator = body.AddComponent<Animator>();
    if (controller)
        animator.SetRuntimeAnimatorController(controller);
    body.AddComponent<AnimationsEventsHandler>();
    StandInPosePlayer& poser = body.AddComponent<StandInPosePlayer>();
    poser.animator = &animator;
    poser.poses = Poses();

    // The voice: kills and the death, on the character's bonus sound source.
    CharacterAudioController& voice = root.AddComponent<CharacterAudioController>();
    // The motor must already be on the root for the voice to get its sound source and the steps
    // their clip; without it both are skipped and only the voice's clips are set.
    if (const CharacterMotor* motor = root.GetComponent<CharacterMotor>()) {
        voice.audioSource = motor->BonusAudioSource;
        // The steps the run loops (the animation starts and stops them).
        if (AudioSource* steps = motor->footstepsAudio.Get())
            steps->SetClip(AudioClip("footsteps", kFootstepSeconds));
    }
    voice.makeKillSound = AudioClip("make_kill", 0.6f);
    voice.deathSound = AudioClip("death", 0.8f);

    CharacterAnimation& animation = root.AddComponent<CharacterAnimation>();
    animation.animator = &animator;
    animation.baseController = controller;
    animation.meleeController = ClipSet(kMeleeClips);
    animation.loopShootingController = ClipSet(kLoopShootingClips);
    const std::string spinePath = std::string(StandInModels::kModelObject) + "/Hips/" + kTopBody;
    if (Transform* spine = body.transform().Find(spinePath)) {
        animation.topBody = spine;
        SpineRotation& adjuster = body.AddComponent<SpineRotation>();
        adjuster.bone = spine;
    }
}

}  // namespace sk
