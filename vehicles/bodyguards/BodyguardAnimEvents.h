#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

class Bodyguard;

// Sits on a bodyguard's animated model and hands the attack clip's strike
// ("AttackEvent") to the bodyguard among its parents.
class BodyguardAnimEvents : public MonoBehaviour {
public:
    Handle<Bodyguard> bodyguard;

    static void DeclareMessages(MessageTable& t);
    void Start() override;
    void AttackEvent();
};

}  // namespace sk
