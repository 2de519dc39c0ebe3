#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace sk {

// Lifts the frame-rate cap.
class fpsscript : public MonoBehaviour {
public:
    static constexpr int kTargetFrameRate = 1000;
    void Start() override;
};

}  // namespace sk
