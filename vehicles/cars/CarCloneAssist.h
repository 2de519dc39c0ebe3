#pragma once

#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/media/AudioSource.h"

namespace sk {

class CarController;

// Gives every car wheel models of its wheel type and, on the copies of other
// players' cars, turns and steers them from the streamed speed and steering
// while the car's physics is off. It also owns the engine sound.
class CarCloneAssist : public MonoBehaviour {
public:
    // Degrees the front wheel models steer at full lock.
    static constexpr float kSteerDegrees = 32.0f;
    // Degrees a wheel model turns per unit of streamed speed and second.
    static constexpr float kSpinRate = 900.0f;
    // The engine is heard up to this far.
    static constexpr float kEngineDistance = 12.0f;

    float speed = 0.0f;  // last streamed signed squared speed
    float steer = 0.0f;  // last streamed steering, -1..1
    std::vector<Handle<Transform>> FrontWheelBodyes;
    std::vector<Handle<Transform>> BackWheelBodies;
    Handle<AudioSource> engineAudioSource;
    // Its height is the wheel models' height while the physics is off.
    Handle<Transform> wheelPivot;
    Handle<CarController> car;

    // true: the models ride on their rims, which the physics wheels carry;
    // false: they stand at wheelPivot's height in the car's space.
    void SetCloneWheelsActive(bool physicsActive);
    void SetEngineSoundStopped(bool stopped);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void MakeWheelModels(const std::vector<Handle<Transform>>& pivots,
                         std::vector<Handle<Transform>>& out);
    float PivotHeight() const;
};

}  // namespace sk
